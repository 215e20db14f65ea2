// The two exports against a recording automation object: which calls, in which order, with which
// arguments, and what the user is told on every way out.

#include "app/export/word_export.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "export_test_support.h"
#include "model/contrast.h"

namespace zentrova::word {
namespace {

using testing::SampleLists;
using testing::TempFolder;

// Turns carriage returns and line feeds into visible escapes, so a log entry stays on one line and
// the expected strings can spell a break as a backslash and a letter. Other bytes pass through
// unchanged, which keeps Cyrillic text intact as UTF-8.
std::string Show(const QString& text) {
  std::string out;
  for (const char c : text.toStdString()) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// Every call and every frame callback lands in one log, so their order can be checked together.
struct Recorder {
  std::vector<std::string> log;
  // Matched as a prefix, so "Cell(1,1).Range.Shading" stops at the shading of that cell and lets
  // the text written to it before pass. While it is empty, nothing raises.
  std::string fail_on;  // the first call whose entry starts with this raises `failure`
  std::function<void()> failure;
  // What SetVisible hands back: the path of the saved document and whether a program opened it.
  // The path has to equal kSaved below, because the notice for an unopened file ends with it.
  Shown shown{"/home/user/Documents/Zentrova advice 2017-04-07 10-00.docx", true};

  // The entry is logged before the failure is raised, so a refused call is still the last call
  // seen in the log. `failure` must be set whenever `fail_on` is not empty.
  void Call(const std::string& entry) {
    log.push_back(entry);
    if (!fail_on.empty() && entry.starts_with(fail_on)) {
      // Cleared before raising, because `failure` leaves by an exception. Later calls with the
      // same prefix then go through, and what the export does after the error is logged normally.
      fail_on.clear();
      failure();
    }
  }
};

// Holds no cells; each operation becomes a log entry through Recorder::Call, so any of them can be
// made to fail. An empty text gives an entry that ends right after ":= ".
class RecordingTable final : public WordTable {
 public:
  explicit RecordingTable(Recorder& recorder) : recorder_(recorder) {}
  void RowsItemDelete(int row) override { recorder_.Call("Rows.Item(" + std::to_string(row) + ").Delete"); }
  void SetCellText(int row, int column, const QString& text) override {
    recorder_.Call(CellName(row, column) + ".Range.Text := " + Show(text));
  }
  void SetCellShading(int row, int column, std::uint32_t colour) override {
    recorder_.Call(CellName(row, column) +
                   ".Range.Shading.BackgroundPatternColor := " + std::to_string(colour));
  }
  void SetCellTextColour(int row, int column, std::uint32_t colour) override {
    recorder_.Call(CellName(row, column) + ".Range.Font.Color := " + std::to_string(colour));
  }

 private:
  static std::string CellName(int row, int column) {
    return "Cell(" + std::to_string(row) + "," + std::to_string(column) + ")";
  }
  Recorder& recorder_;
};

// Stands in for the word processor and keeps no document of its own. It refers to the fixture's
// recorder, which must outlive it, since even its destructor writes there.
class RecordingWord final : public WordApplication {
 public:
  explicit RecordingWord(Recorder& recorder) : recorder_(recorder), table_(recorder) {}
  // Written straight to the log instead of through Call, so a matching `fail_on` cannot raise out
  // of a destructor. The entry marks the moment the export lets go of its word processor.
  ~RecordingWord() override { recorder_.log.push_back("Release"); }
  void DocumentsAdd(const std::filesystem::path& path) override {
    // Only the file name is logged: the template lies in a temporary folder, whose full path could
    // not be written into the expected strings.
    recorder_.Call("Documents.Add(" + path.filename().string() + ")");
  }
  void SelectionFindText(const QString& text) override {
    recorder_.Call("Selection.Find.Text := " + Show(text));
  }
  void SelectionFindReplacementText(const QString& text) override {
    recorder_.Call("Selection.Find.Replacement.Text := " + Show(text));
  }
  void SelectionFindExecuteReplaceAll() override { recorder_.Call("Selection.Find.Execute(Replace := 2)"); }
  // Hands out the same table whatever the index, so a wrong index shows only in the log entry. The
  // reference is good for as long as this object lives.
  WordTable& ActiveDocumentTablesItem(int index) override {
    recorder_.Call("ActiveDocument.Tables.Item(" + std::to_string(index) + ")");
    return table_;
  }
  // With a `fail_on` of "Visible" the call raises and no Shown is returned, which is how the
  // SaveFails case is made.
  Shown SetVisible(bool visible) override {
    recorder_.Call(std::string("Visible := ") + (visible ? "true" : "false"));
    return recorder_.shown;
  }

 private:
  Recorder& recorder_;
  RecordingTable table_;
};

// The leading :: is needed to reach the test library, because plain testing:: in this namespace
// finds the project's own helpers, such as testing::WriteFile.
class ExportTest : public ::testing::Test {
 protected:
  // The template only has to exist: the recording word processor never opens it, so any content
  // will do. The TemplateMissing cases delete it again.
  ExportTest() { testing::WriteFile(folder_ / "Zentrova.dotx", "any"); }

  // A frame with the interface's texts in the language chosen.
  ExportFrame Frame(bool english = true) {
    ExportFrame frame;
    // Logs the request before either way of failing, so "create ..." is in the log even when no
    // object results. These entries bypass Call; a failed start is therefore set through
    // `create_failure_` or `create_null_`, and the raising one is tried first.
    frame.create = [this](const QString& name) -> std::unique_ptr<WordApplication> {
      recorder_.log.push_back("create " + name.toStdString());
      if (create_failure_) create_failure_();
      if (create_null_) return nullptr;
      return std::make_unique<RecordingWord>(recorder_);
    };
    frame.template_path = folder_ / "Zentrova.dotx";
    // The frame's callbacks capture the fixture and write to the same log as the automation calls.
    // That is what lets a test see whether a notice comes before or after "Release" and "close
    // wait".
    frame.notice = [this](const QString& text) { recorder_.log.push_back("notice " + Show(text)); };
    frame.texts = app::TextsFor(english).word;
    frame.show_wait = [this] { recorder_.log.push_back("show wait"); };
    frame.close_wait = [this] { recorder_.log.push_back("close wait"); };
    return frame;
  }

  // The text colour the export gives a cell shaded `shading`, as the recorder writes it: black, or white
  // where black would not reach 4.5:1. A colour's luminance is checked against known figures in the
  // model's own tests; here only the call order is at stake.
  static std::string TextColourOn(std::uint32_t shading) {
    return std::to_string(model::ReadableTextColor(shading));
  }

  // What the Part asks of the advice table for `lists`, row by row.
  static std::vector<std::string> HintTableCalls(const ListsSnapshot& lists, const std::vector<int>& moods) {
    std::vector<std::string> calls;
    for (int r = 0; r < 14; ++r) {
      const std::string row = std::to_string(r + 1);
      const auto& list_row = lists.hint_rows[static_cast<std::size_t>(r)];
      calls.push_back("Cell(" + row + ",1).Range.Text := " + Show(list_row.text));
      // Even table rows (odd r) hold only the description and advice in their first cell: no
      // second cell, no shading and no text colour.
      if (r % 2 == 1) continue;
      const auto k = static_cast<std::size_t>(r / 2);
      calls.push_back("Cell(" + row +
                      ",1).Range.Shading.BackgroundPatternColor := " + std::to_string(lists.colours[k]));
      calls.push_back("Cell(" + row + ",1).Range.Font.Color := " + TextColourOn(lists.colours[k]));
      calls.push_back("Cell(" + row + ",2).Range.Text := " + std::to_string(lists.percents[k]) + "%");
      calls.push_back("Cell(" + row +
                      ",2).Range.Shading.BackgroundPatternColor := " + std::to_string(moods[k]));
      calls.push_back("Cell(" + row + ",2).Range.Font.Color := " + TextColourOn(moods[k]));
    }
    return calls;
  }

  TempFolder folder_;
  Recorder recorder_;
  // Left empty, creation does not raise; when set, it is expected to throw.
  std::function<void()> create_failure_;
  bool create_null_ = false;
};

// The mood colours of the sample percents 57, 88, 30, 5, 70, 100, 0: green, yellow, green, red, green,
// red, red.
const std::vector<int> kSampleMoodColours = {32768, 65535, 32768, 255, 32768, 255, 255};

struct HintCase {
  const char* name;
  bool english;
  // Chooses between the title for everybody and the personal one; `user` appears in the title only
  // when this is false.
  bool all;
  const char* user;
  const char* document;
  // Written as Show renders it, with a break as a visible backslash and r, because it is compared
  // with log entries.
  const char* title;
};

class HintExportTest : public ExportTest, public ::testing::WithParamInterface<HintCase> {};

// Compares the whole log for equality, so an extra, missing or swapped call fails the test as much
// as a wrong argument.
TEST_P(HintExportTest, MakesThePartsCallsInOrder) {
  const HintCase& c = GetParam();
  const ListsSnapshot lists = SampleLists();
  HintToWord(Frame(c.english), lists, c.all, QString::fromUtf8(c.user),
             QString::fromUtf8(c.english ? "07 Apr 2017" : "07 Апр 2017"));

  std::vector<std::string> expected = {
      std::string("create ") + c.document,
      "show wait",
      "Documents.Add(Zentrova.dotx)",
      "Selection.Find.Text := #TITLE#",
      std::string("Selection.Find.Replacement.Text := ") + c.title,
      "Selection.Find.Execute(Replace := 2)",
      "ActiveDocument.Tables.Item(1)",
  };
  for (const std::string& call : HintTableCalls(lists, kSampleMoodColours)) expected.push_back(call);
  // "Release" comes before "close wait": the word processor object is destroyed while the wait
  // window is still up.
  expected.insert(expected.end(), {"Visible := true", "Release", "close wait"});
  EXPECT_EQ(recorder_.log, expected);
}

// The everybody cases also pass a user name, to show that it stays out of the title. The place of
// the name is then empty, which leaves the blank before the break in "For Everybody ".
INSTANTIATE_TEST_SUITE_P(TitlesAndLanguages, HintExportTest,
                         ::testing::Values(HintCase{"EnglishEverybody", true, true, "Anna", "Solvanta advice",
                                                    "For Everybody \\r07 Apr 2017"},
                                           HintCase{"EnglishPersonal", true, false, "Anna", "Solvanta advice",
                                                    "For You Anna\\r07 Apr 2017"},
                                           HintCase{"RussianEverybody", false, true, "Анна",
                                                    "Сольванта — советы", "Для всех \\r07 Апр 2017"},
                                           HintCase{"RussianPersonal", false, false, "Анна",
                                                    "Сольванта — советы", "Для Вас Анна\\r07 Апр 2017"}),
                         testing::CaseName());

// Spells out the numbers as literals. The ordered test computes its expectations from the same
// lists and the same ReadableTextColor, so by itself it would not notice a wrong value in either.
TEST_F(ExportTest, HintRowsKeepTheirTextsAndColoursExactly) {
  const ListsSnapshot lists = SampleLists();
  HintToWord(Frame(), lists, true, {}, QStringLiteral("07 Apr 2017"));
  const auto& log = recorder_.log;
  // Looks for an entry equal to the whole string, not for a part of one, and says nothing about
  // its position.
  auto at = [&](const std::string& call) { return std::find(log.begin(), log.end(), call) != log.end(); };
  // Row 1: type 0's title on its colour (0x102030), 57 in green; row 2 its description and advice.
  EXPECT_TRUE(at("Cell(1,1).Range.Shading.BackgroundPatternColor := 1056816"));
  EXPECT_TRUE(at("Cell(1,2).Range.Text := 57%"));
  EXPECT_TRUE(at("Cell(1,2).Range.Shading.BackgroundPatternColor := 32768"));
  EXPECT_TRUE(at("Cell(2,1).Range.Text := Description 0\\n\\rAdvice 0"));
  // Colours carry red in the lowest byte, as Word expects: 65535 is 0x00FFFF, full red and full
  // green, hence yellow, while 255 is pure red and 32768 (0x008000) is green.
  EXPECT_TRUE(at("Cell(3,2).Range.Shading.BackgroundPatternColor := 65535"));
  EXPECT_TRUE(at("Cell(7,2).Range.Text := 5%"));
  EXPECT_TRUE(at("Cell(7,2).Range.Shading.BackgroundPatternColor := 255"));
  EXPECT_TRUE(at("Cell(14,1).Range.Text := Description 6\\n\\rAdvice 6"));
  // Black fails 4.5:1 on the mood green (about 4.1:1) and on type 0's dark 0x102030; it holds on yellow
  // and on red (about 5.3:1).
  EXPECT_TRUE(at("Cell(1,1).Range.Font.Color := 16777215"));
  EXPECT_TRUE(at("Cell(1,2).Range.Font.Color := 16777215"));
  EXPECT_TRUE(at("Cell(3,2).Range.Font.Color := 0"));
  EXPECT_TRUE(at("Cell(7,2).Range.Font.Color := 0"));
  // The template promises two cells only in odd rows, so the export must not write to a second
  // cell here, not even an empty text.
  EXPECT_FALSE(at("Cell(2,2).Range.Text := "));
}

// List index 0 is table row 1 and index 2 is table row 3. Row 1 has 57 percent and would be green,
// yet class 2 turns it red (255). Row 3 has no class, so type 1's 88 percent decides and gives
// yellow (65535).
TEST_F(ExportTest, HintMoodColourFollowsTheRowsClassAndTheTypesPercentWithoutOne) {
  ListsSnapshot lists = SampleLists();
  lists.hint_rows[0].object = 2;             // the class the list holds wins
  lists.hint_rows[2].object = std::nullopt;  // a row never filled: 88 percent is normal
  HintToWord(Frame(), lists, true, {}, {});
  const auto& log = recorder_.log;
  EXPECT_NE(std::find(log.begin(), log.end(), "Cell(1,2).Range.Shading.BackgroundPatternColor := 255"),
            log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Cell(3,2).Range.Shading.BackgroundPatternColor := 65535"),
            log.end());
}

struct PointCase {
  const char* name;
  bool english;
  // When false, the test empties the lists' caption, and the title must then end after the motor
  // type, without the heading for the favourable time.
  bool caption;
  const char* document;
  const char* title;
};

class PointExportTest : public ExportTest, public ::testing::WithParamInterface<PointCase> {};

// Both deletions name row 1, because the second row moves up once the first is gone. The 14 rows
// become 12, a title row and a text row for each of the six compared types.
TEST_P(PointExportTest, DeletesTwoRowsThenFillsTwelve) {
  const PointCase& c = GetParam();
  ListsSnapshot lists = SampleLists();
  if (!c.caption) lists.caption.clear();
  PointToWord(Frame(c.english), lists, QString::fromUtf8(c.english ? "07 Apr 2017" : "07 Апр 2017"),
              QString::fromUtf8(c.english ? "Motor type" : "Моторный тип"));

  std::vector<std::string> expected = {
      std::string("create ") + c.document,
      "show wait",
      "Documents.Add(Zentrova.dotx)",
      "Selection.Find.Text := #TITLE#",
      std::string("Selection.Find.Replacement.Text := ") + c.title,
      "Selection.Find.Execute(Replace := 2)",
      "ActiveDocument.Tables.Item(1)",
      "Rows.Item(1).Delete",
      "Rows.Item(1).Delete",
  };
  // Compared types 1, 2, 3, 6, 5, 4 at 88, 67, 30, 5, 4, 3 percent.
  const int types[6] = {1, 2, 3, 6, 5, 4};
  // Kept as text because they are only pasted into the expected entries. They run parallel to
  // `types` and `moods`: k = 3 is type 6 at 5 percent, shown in red.
  const char* percents[6] = {"88", "67", "30", "5", "4", "3"};
  const int moods[6] = {65535, 32768, 32768, 255, 255, 255};
  // Pair k fills rows 2k + 1 and 2k + 2, so k = 3 gives rows 7 and 8.
  for (int k = 0; k < 6; ++k) {
    const std::string title_row = std::to_string(2 * k + 1);
    const std::string text_row = std::to_string(2 * k + 2);
    // The title colour belongs to the type, not to the position: at k = 3 it is colours[6], not
    // colours[3].
    const auto type = static_cast<std::size_t>(types[k]);
    expected.push_back("Cell(" + title_row + ",1).Range.Text := Type " + std::to_string(types[k]) + " title");
    expected.push_back("Cell(" + title_row +
                       ",1).Range.Shading.BackgroundPatternColor := " + std::to_string(lists.colours[type]));
    expected.push_back("Cell(" + title_row + ",1).Range.Font.Color := " + TextColourOn(lists.colours[type]));
    expected.push_back("Cell(" + title_row + ",2).Range.Text := " + percents[k] + "%");
    expected.push_back("Cell(" + title_row +
                       ",2).Range.Shading.BackgroundPatternColor := " + std::to_string(moods[k]));
    expected.push_back("Cell(" + title_row + ",2).Range.Font.Color := " + TextColourOn(moods[k]));
    // The sample times run from 00:17 to 05:17, so k doubles as the hour. Point text and level
    // text are parted by a lone carriage return, unlike the line feed and carriage return between
    // description and advice in the other export.
    expected.push_back("Cell(" + text_row + ",1).Range.Text := 0" + std::to_string(k) + ":17 - Point text " +
                       std::to_string(k) + "\\rLevel text " + std::to_string(k));
  }
  expected.insert(expected.end(), {"Visible := true", "Release", "close wait"});
  EXPECT_EQ(recorder_.log, expected);
}

// Title parts are separated by carriage returns: heading, date, type and, if there is a caption,
// two more for the favourable time.
INSTANTIATE_TEST_SUITE_P(
    TitlesAndLanguages, PointExportTest,
    ::testing::Values(
        PointCase{"EnglishWithFavourableTime", true, true, "Solvanta points of luck",
                  "Points of luck\\r07 Apr 2017\\rMotor type\\rFavourable time:\\r20:24 ~ 00:19, "
                  "06:32 ~ 10:27"},
        PointCase{"EnglishWithoutFavourableTime", true, false, "Solvanta points of luck",
                  "Points of luck\\r07 Apr 2017\\rMotor type"},
        PointCase{"RussianWithFavourableTime", false, true, "Сольванта — точки удачи",
                  "Точки удачи\\r07 Апр 2017\\rМоторный тип\\rБлагоприятное время:\\r20:24 ~ "
                  "00:19, 06:32 ~ 10:27"},
        PointCase{"RussianWithoutFavourableTime", false, false, "Сольванта — точки удачи",
                  "Точки удачи\\r07 Апр 2017\\rМоторный тип"}),
    testing::CaseName());

// Rows without data still have both title cells written, with empty text, which replaces whatever
// the template holds there. No cell is shaded, whereas the advice export falls back on the type's
// percent when a row has no class.
TEST_F(ExportTest, PointRowsNeverFilledStayBlank) {
  ListsSnapshot lists = SampleLists();
  for (ExportRow& row : lists.point_rows) row = ExportRow{};
  PointToWord(Frame(), lists, {}, {});
  const auto& log = recorder_.log;
  EXPECT_NE(std::find(log.begin(), log.end(), "Cell(1,1).Range.Text := "), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Cell(1,2).Range.Text := "), log.end());
  // Searches for a part of each entry, so shading in any row or column is caught; the entry is
  // printed on failure.
  for (const std::string& entry : log) EXPECT_EQ(entry.find("Shading"), std::string::npos) << entry;
}

// The ways out of an export other than success: what the user sees, and that the word processor is
// released and the wait window closed whenever they were reached.
struct FailureCase {
  const char* name;
  bool english;
  bool template_missing;
  int create_fails;               // 0 no, 1 raises, 2 returns nothing, 3 finds no documents folder
  const char* fail_on;            // a call that raises, or empty
  // Matters only when `fail_on` names a call. In the cases below 1 leads to the damaged template
  // notice, 2 to the one about the table's shape and 3 to the general one that the document could
  // not be created.
  int error_kind;                 // -1 a plain runtime_error, else a WordError::Kind
  bool opened;                    // what the opener answers
  std::vector<std::string> tail;  // the log after the last call made
};

class ExportFailureTest : public ExportTest, public ::testing::WithParamInterface<FailureCase> {};

// Sets up one failure, runs the advice export and compares the end of the log. Where the wait
// window was shown, the notice comes after "Release" and "close wait", so the user is not told
// while that window is still open.
TEST_P(ExportFailureTest, TellsTheUserAndCleansUp) {
  const FailureCase& c = GetParam();
  if (c.template_missing) std::filesystem::remove(folder_ / "Zentrova.dotx");
  if (c.create_fails == 1) create_failure_ = [] { throw std::runtime_error("cannot start"); };
  if (c.create_fails == 3) {
    create_failure_ = [] {
      throw WordError(WordError::Kind::kNoDocumentsFolder, "", "the system names no documents folder");
    };
  }
  create_null_ = c.create_fails == 2;
  recorder_.fail_on = c.fail_on;
  const int kind = c.error_kind;
  // Throws a plain runtime_error for a negative kind and a WordError otherwise. The export turns
  // the second into a notice but lets the first pass to its caller.
  recorder_.failure = [kind] {
    if (kind < 0) throw std::runtime_error("unexpected");
    throw WordError(static_cast<WordError::Kind>(kind), "subject", "reason");
  };
  recorder_.shown.opened = c.opened;
  ListsSnapshot lists = SampleLists();

  // A plain error raised by a call must leave HintToWord. EXPECT_THROW catches it here, so the
  // checks below still prove that the word processor was released and the wait window closed. In
  // the other cases an escaping exception fails the test.
  if (c.error_kind < 0 && *c.fail_on != '\0') {
    EXPECT_THROW(HintToWord(Frame(c.english), lists, true, {}, {}), std::runtime_error);
  } else {
    HintToWord(Frame(c.english), lists, true, {}, {});
  }
  const auto& log = recorder_.log;
  // Must stop the test rather than just record a failure: with a log shorter than the tail, the
  // subtraction below would point before its beginning.
  ASSERT_GE(log.size(), c.tail.size());
  EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<std::ptrdiff_t>(c.tail.size()), log.end()),
            c.tail);
  // The wait window is shown only after both checks passed, and then always closed.
  const auto count = [&](const char* entry) {
    return std::count(log.begin(), log.end(), std::string(entry));
  };
  EXPECT_EQ(count("show wait"), count("close wait"));
  // A missing template is noticed before the wait window appears, so that case expects none, like
  // the three failed starts.
  EXPECT_EQ(count("show wait"), c.create_fails != 0 || c.template_missing ? 0 : 1);
  // A missing template still expects one release, because the word processor is created before the
  // template is looked for.
  EXPECT_EQ(count("Release"), c.create_fails != 0 ? 0 : 1);
}

const char kSaved[] = "/home/user/Documents/Zentrova advice 2017-04-07 10-00.docx";

// With engine and template both missing, only the engine is reported, since it is tried first.
// TableTooSmall fails at row 13, after six types are already written, and its tail has no
// "Visible" entry: a half-filled document is never shown.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExportFailureTest,
    ::testing::Values(
        FailureCase{"EngineRaisesAtStart",
                    true,
                    false,
                    1,
                    "",
                    0,
                    true,
                    {"create Solvanta advice", "notice No word processor could be started.\\ncannot start"}},
        FailureCase{"EngineGivesNothing",
                    true,
                    false,
                    2,
                    "",
                    0,
                    true,
                    {"create Solvanta advice", "notice No word processor could be started."}},
        // Said whole in the interface's language: the engine's English account stays out.
        FailureCase{"NoDocumentsFolder",
                    true,
                    false,
                    3,
                    "",
                    0,
                    true,
                    {"create Solvanta advice",
                     "notice The document could not be saved.\\nThe system names no "
                     "documents folder (see xdg-user-dirs)."}},
        FailureCase{"NoDocumentsFolderRussian",
                    false,
                    false,
                    3,
                    "",
                    0,
                    true,
                    {"create Сольванта — советы",
                     "notice Документ не удалось сохранить.\\nВ\u00A0системе не "
                     "указана папка документов (см. xdg-user-dirs)."}},
        FailureCase{"EngineAndTemplateMissing",
                    true,
                    true,
                    2,
                    "",
                    0,
                    true,
                    {"create Solvanta advice", "notice No word processor could be started."}},
        FailureCase{"TemplateMissing",
                    false,
                    true,
                    0,
                    "",
                    0,
                    true,
                    {"create Сольванта — советы", "notice Шаблон документа не найден.", "Release"}},
        FailureCase{"DamagedTemplate",
                    true,
                    false,
                    0,
                    "Documents.Add",
                    1,
                    true,
                    {"Documents.Add(Zentrova.dotx)", "Release", "close wait",
                     "notice The document template is damaged or is not a Word template.\\nsubject: reason"}},
        FailureCase{"DamagedTemplateRussian",
                    false,
                    false,
                    0,
                    "Documents.Add",
                    1,
                    true,
                    {"Documents.Add(Zentrova.dotx)", "Release", "close wait",
                     "notice Шаблон документа повреждён или не является шаблоном Word.\\nsubject: reason"}},
        FailureCase{
            "TableTooSmall",
            true,
            false,
            0,
            "Cell(13,1).Range.Text",
            2,
            true,
            {"Cell(13,1).Range.Text := Type 6 title", "Release", "close wait",
             "notice The document template does not fit the export: its first table must have 14 rows, "
             "with two cells in every odd row.\\nsubject: reason"}},
        FailureCase{"SaveFails",
                    true,
                    false,
                    0,
                    "Visible",
                    static_cast<int>(WordError::Kind::kSave),
                    true,
                    {"Visible := true", "Release", "close wait",
                     "notice The document could not be saved.\\nsubject: reason"}},
        FailureCase{"RefusedCall",
                    false,
                    false,
                    0,
                    "Cell(1,1).Range.Shading",
                    3,
                    true,
                    {"Cell(1,1).Range.Shading.BackgroundPatternColor := 1056816", "Release", "close wait",
                     "notice Документ не удалось создать.\\nsubject: reason"}},
        FailureCase{"UnexpectedErrorGoesOn",
                    true,
                    false,
                    0,
                    "ActiveDocument.Tables.Item",
                    -1,
                    true,
                    {"ActiveDocument.Tables.Item(1)", "Release", "close wait"}},
        FailureCase{"NothingOpensTheFile",
                    true,
                    false,
                    0,
                    "",
                    0,
                    false,
                    {"Visible := true", "Release", "close wait",
                     std::string("notice The document is saved, but no program opened it:\\n") + kSaved}},
        FailureCase{
            "NothingOpensTheFileRussian",
            false,
            false,
            0,
            "",
            0,
            false,
            {"Visible := true", "Release", "close wait",
             std::string("notice Документ сохранён, но ни одна программа его не открыла:\\n") + kSaved}}),
    testing::CaseName());

// The labels are joined by single blanks in the order given, and the month is taken as it stands,
// in whatever language the caller supplies.
TEST(ExportTexts, DateTextJoinsTheThreeLabels) {
  EXPECT_EQ(ExportDateText(QStringLiteral("07"), QStringLiteral("Apr"), QStringLiteral("2017")),
            QStringLiteral("07 Apr 2017"));
  EXPECT_EQ(ExportDateText(QStringLiteral("07"), QString::fromUtf8("Апр"), QStringLiteral("2017")),
            QString::fromUtf8("07 Апр 2017"));
}

// A program under /usr/lib/zentrova finds the template under /usr/share/zentrova, while one under
// /opt finds it in its own folder. The second path has a dot in the folder name and an extension
// on the program, to check that only the file name is replaced.
TEST(ExportTexts, TemplateLiesBesideTheProgramOrInTheInstalledDataFolder) {
  EXPECT_EQ(WordTemplatePath("/usr/lib/zentrova/Zentrova"),
            std::filesystem::path("/usr/share/zentrova/Zentrova.dotx"));
  EXPECT_EQ(WordTemplatePath("/opt/z.v2/Zentrova.bin"), std::filesystem::path("/opt/z.v2/Zentrova.dotx"));
}

}  // namespace
}  // namespace zentrova::word
