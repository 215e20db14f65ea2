// The OOXML engine on real files: the template packed by the build and small templates written by the
// test, exported through HintToWord and PointToWord or driven call by call, and the saved documents read
// back.

#include "app/export/ooxml_document.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/export/word_export.h"
#include "export_test_support.h"
#include "model/contrast.h"
#include "model/memory_titles.h"
#include "model/win_color.h"

namespace zentrova::word {
namespace {

using testing::Docx;
using testing::EngineFrame;
using testing::SampleLists;
using testing::TempFolder;
using testing::TemplateParts;
using testing::WriteTemplate;

std::string Fill(std::uint32_t windows_colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", windows_colour & 0xFF, (windows_colour >> 8) & 0xFF,
                (windows_colour >> 16) & 0xFF);
  return text;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "|" : "") + parts[i];
  return out;
}

std::string Style(pugi::xml_node paragraph) {
  return paragraph.child("w:pPr").child("w:pStyle").attribute("w:val").value();
}

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { engine_.folder = folder_ / "Documents"; }

  std::filesystem::path Template(const std::vector<PackagePart>& parts) {
    const auto path = folder_ / "Zentrova.dotx";
    WriteTemplate(path, parts);
    return path;
  }

  TempFolder folder_;
  EngineFrame engine_;
};

TEST_F(EngineTest, AdviceExportFillsTheBuiltTemplate) {
  const ListsSnapshot lists = SampleLists();
  HintToWord(engine_.Frame(testing::BuiltTemplate()), lists, true, {}, QStringLiteral("07 Apr 2017"));

  EXPECT_TRUE(engine_.notices.empty());
  EXPECT_EQ(engine_.waits_shown, 1);
  EXPECT_EQ(engine_.waits_closed, 1);
  const auto file = engine_.folder / "Solvanta advice 2026-12-14 07-30.docx";
  ASSERT_EQ(engine_.Files(), std::vector<std::filesystem::path>{file});
  EXPECT_EQ(engine_.opened, std::vector<std::filesystem::path>{file});

  const Docx doc(file);
  const std::string types = doc.Part("[Content_Types].xml");
  EXPECT_NE(types.find("wordprocessingml.document.main+xml"), std::string::npos);
  EXPECT_EQ(types.find("wordprocessingml.template.main+xml"), std::string::npos);
  EXPECT_NE(doc.Part("docProps/core.xml").find("2026-12-14T"), std::string::npos);
  EXPECT_EQ(doc.Part("word/document.xml").find("#TITLE#"), std::string::npos);

  // The title's two paragraphs, both in the title's style.
  pugi::xml_node first = doc.Body().child("w:p");
  EXPECT_EQ(Docx::Text(first), "For Everybody ");
  EXPECT_EQ(Docx::Text(first.next_sibling("w:p")), "07 Apr 2017");
  EXPECT_EQ(Style(first), "Title");
  EXPECT_EQ(Style(first.next_sibling("w:p")), "Title");

  ASSERT_EQ(doc.Rows().size(), 14u);
  const char* moods[7] = {"008000", "FFFF00", "008000", "FF0000", "008000", "FF0000", "FF0000"};
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    const int title = 2 * k + 1;
    EXPECT_EQ(doc.CellText(title, 1), "Type " + std::to_string(k) + " title");
    EXPECT_EQ(doc.CellFill(title, 1), Fill(lists.colours[static_cast<std::size_t>(k)]));
    EXPECT_EQ(doc.CellText(title, 2), std::to_string(lists.percents[static_cast<std::size_t>(k)]) + "%");
    EXPECT_EQ(doc.CellFill(title, 2), moods[k]);
    // The description, its line break as a paragraph break, and the advice.
    EXPECT_EQ(doc.CellText(title + 1, 1),
              "Description " + std::to_string(k) + "|Advice " + std::to_string(k));
    EXPECT_EQ(Style(doc.Cell(title + 1, 1).child("w:p")), "ZentrovaText");
    EXPECT_EQ(Style(doc.Cell(title, 1).child("w:p")), "ZentrovaTypeTitle");
  }
  EXPECT_EQ(doc.CellFill(1, 1), "302010");  // 0x102030: red is the low byte
}

// The Windows colour of "RRGGBB"; -1 for anything else.
long long FromFill(const std::string& rgb) {
  if (rgb.size() != 6 || rgb.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) return -1;
  const unsigned long value = std::stoul(rgb, nullptr, 16);
  return model::RgbToWin(static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF),
                         static_cast<int>(value & 0xFF));
}

// Every shaded cell of both documents, read back from the saved files, has text in a colour of at least
// 4.5:1 against its shading: the seven product colours, and colours a damaged or odd database may carry
// (mid-grey, pure blue, black, white, a dark and a light grey).
TEST_F(EngineTest, TextOnEveryShadedCellIsReadable) {
  struct Palette {
    const char* name;
    std::array<std::uint32_t, 7> colours;
  };
  const std::vector<Palette> palettes = {
      {"product", model::MemoryColors},
      {"odd",
       {model::RgbToWin(119, 119, 119), model::RgbToWin(0, 0, 255), model::RgbToWin(0, 0, 0),
        model::RgbToWin(255, 255, 255), model::RgbToWin(64, 64, 64), model::RgbToWin(200, 200, 200),
        model::RgbToWin(118, 118, 118)}},
  };
  for (const Palette& palette : palettes) {
    for (const bool hints : {true, false}) {
      SCOPED_TRACE(std::string(palette.name) + (hints ? " advice" : " points"));
      TempFolder folder;
      EngineFrame engine;
      engine.folder = folder.path();
      ListsSnapshot lists = SampleLists();
      lists.colours = palette.colours;
      if (hints) {
        HintToWord(engine.Frame(testing::BuiltTemplate()), lists, true, {}, QStringLiteral("07 Apr 2017"));
      } else {
        PointToWord(engine.Frame(testing::BuiltTemplate()), lists, QStringLiteral("07 Apr 2017"),
                    QStringLiteral("Motor type"));
      }
      ASSERT_EQ(engine.Files().size(), 1u);
      const Docx doc(engine.Files().front());
      int shaded = 0;
      for (int row = 1; row <= static_cast<int>(doc.Rows().size()); ++row) {
        for (int column = 1; column <= 2; ++column) {
          if (row % 2 == 0 && column == 2) continue;  // text rows have one cell
          const std::string fill = doc.CellFill(row, column);
          if (fill.empty()) continue;
          ++shaded;
          const std::vector<std::string> colours = doc.CellTextColours(row, column);
          ASSERT_FALSE(colours.empty()) << "cell " << row << "," << column << " has no text";
          for (std::string colour : colours) {
            // The text rows keep the template's cream and its automatic (black) text; the title rows'
            // shading comes from the export, and so must their text colour.
            if (colour.empty() && row % 2 == 0) colour = "000000";
            ASSERT_GE(FromFill(colour), 0) << "cell " << row << "," << column << " colour '" << colour << "'";
            EXPECT_GE(model::ContrastRatio(static_cast<model::WinColor>(FromFill(colour)),
                                           static_cast<model::WinColor>(FromFill(fill))),
                      model::kMinTextContrast)
                << "cell " << row << "," << column << ": " << colour << " on " << fill;
          }
        }
      }
      EXPECT_EQ(shaded, hints ? 21 : 18);
    }
  }
}

TEST_F(EngineTest, PointsExportDeletesTheFirstTwoRows) {
  // Rows told apart by their heights 101..114.
  std::string table = "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol/><w:gridCol/></w:tblGrid>";
  for (int r = 1; r <= 14; ++r) {
    const std::string row = r % 2 == 1 ? testing::TitleRowXml() : testing::TextRowXml();
    table += "<w:tr><w:trPr><w:trHeight w:val=\"" + std::to_string(100 + r) + "\"/></w:trPr>" + row.substr(6);
  }
  table += "</w:tbl>";
  const auto path = Template(TemplateParts(testing::TitleParagraphXml() + table + "<w:p/>"));
  const ListsSnapshot lists = SampleLists();
  PointToWord(engine_.Frame(path), lists, QStringLiteral("07 Apr 2017"), QStringLiteral("Motor type"));

  ASSERT_TRUE(engine_.notices.empty()) << engine_.notices.front().toStdString();
  const Docx doc(engine_.folder / "Solvanta points of luck 2026-12-14 07-30.docx");
  EXPECT_EQ(Join(doc.BodyParagraphs()),
            "Points of luck|07 Apr 2017|Motor type|Favourable time:|20:24 ~ 00:19, 06:32 ~ 10:27|");
  const auto rows = doc.Rows();
  ASSERT_EQ(rows.size(), 12u);
  for (int r = 0; r < 12; ++r) {
    EXPECT_EQ(
        rows[static_cast<std::size_t>(r)].child("w:trPr").child("w:trHeight").attribute("w:val").as_int(),
        103 + r);
  }
  EXPECT_EQ(doc.CellText(1, 1), "Type 1 title");
  EXPECT_EQ(doc.CellFill(1, 1), Fill(lists.colours[1]));
  EXPECT_EQ(doc.CellText(1, 2), "88%");
  EXPECT_EQ(doc.CellFill(1, 2), "FFFF00");
  EXPECT_EQ(doc.CellText(2, 1), "00:17 - Point text 0|Level text 0");
  EXPECT_EQ(doc.CellText(5, 2), "30%");
  EXPECT_EQ(doc.CellFill(5, 2), "008000");
  EXPECT_EQ(doc.CellText(7, 1), "Type 6 title");
  EXPECT_EQ(doc.CellText(7, 2), "5%");
  EXPECT_EQ(doc.CellFill(7, 2), "FF0000");
  EXPECT_EQ(doc.CellText(12, 1), "05:17 - Point text 5|Level text 5");
  // The cell keeps the look of the text it replaced: the template's run was italic.
  EXPECT_TRUE(doc.Cell(2, 1).child("w:p").child("w:r").child("w:rPr").child("w:i"));
}

// "#TITLE#" wherever a word processor may have put it, replaced by "A\rB".
struct ReplaceCase {
  const char* name;
  std::string body;    // paragraphs of the body
  std::string header;  // paragraphs of a header, or none
  std::string expected_body;
  std::string expected_header;
};

class ReplaceTest : public EngineTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceTest, ReplacesEveryPlaceholder) {
  const ReplaceCase& c = GetParam();
  const auto path = Template(TemplateParts(c.body, c.header));
  OoxmlOptions options{folder_.path(), [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4)); }, {}};
  OoxmlApplication word(options, QStringLiteral("x"));
  word.DocumentsAdd(path);
  word.SelectionFindText(QStringLiteral("#TITLE#"));
  word.SelectionFindReplacementText(QStringLiteral("A\rB"));
  word.SelectionFindExecuteReplaceAll();
  const auto saved = folder_ / "out.docx";
  testing::WriteFile(saved, word.PackageBytes());

  const Docx doc(saved);
  EXPECT_EQ(Join(doc.BodyParagraphs()), c.expected_body);
  if (!c.header.empty()) {
    pugi::xml_document header;
    ASSERT_TRUE(header.load_string(doc.Part("word/header1.xml").c_str()));
    std::vector<std::string> texts;
    for (pugi::xml_node p : header.child("w:hdr").children("w:p")) texts.push_back(Docx::Text(p));
    EXPECT_EQ(Join(texts), c.expected_header);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, ReplaceTest,
    ::testing::Values(
        ReplaceCase{
            "SplitAcrossRuns",
            "<w:p><w:r><w:t xml:space=\"preserve\">Head #TI</w:t></w:r><w:proofErr w:type=\"spellStart\"/>"
            "<w:r><w:t>TL</w:t></w:r><w:bookmarkStart w:id=\"0\" "
            "w:name=\"b\"/><w:r><w:lastRenderedPageBreak/>"
            "<w:t xml:space=\"preserve\">E# tail</w:t></w:r></w:p>",
            "", "Head A|B tail", ""},
        ReplaceCase{"TwoInOneParagraph",
                    "<w:p><w:r><w:t xml:space=\"preserve\">x #TITLE# y #TITLE# z</w:t></w:r></w:p>", "",
                    "x A|B y A|B z", ""},
        ReplaceCase{
            "ThroughHyperlinkAndInsertion",
            "<w:p><w:hyperlink w:anchor=\"a\"><w:r><w:t>#TIT</w:t></w:r></w:hyperlink><w:ins w:id=\"1\" "
            "w:author=\"x\"><w:r><w:t>LE#!</w:t></w:r></w:ins></w:p>",
            "", "A|B!", ""},
        ReplaceCase{"ATabStopsTheMatch", "<w:p><w:r><w:t>#TI</w:t><w:tab/><w:t>TLE#</w:t></w:r></w:p>", "",
                    "#TI\tTLE#", ""},
        ReplaceCase{"OtherCaseIsNoPlaceholder", "<w:p><w:r><w:t>#Title#</w:t></w:r></w:p>", "", "#Title#",
                    ""},
        ReplaceCase{"InsideATableAndAHeader",
                    "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>#TITLE#</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>",
                    "<w:p><w:r><w:t xml:space=\"preserve\">Top #TITLE#</w:t></w:r></w:p>", "", "Top A|B"},
        ReplaceCase{"NoPlaceholder", "<w:p><w:r><w:t>Nothing here</w:t></w:r></w:p>", "", "Nothing here",
                    ""}),
    testing::CaseName());

TEST_F(EngineTest, NewParagraphsKeepTheLookAndTheSectionStaysLast) {
  const auto path = Template(TemplateParts(
      "<w:p w14:paraId=\"12AB34CD\" "
      "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:pPr>"
      "<w:pStyle w:val=\"Title\"/><w:pageBreakBefore/><w:sectPr/></w:pPr><w:r><w:rPr><w:b/></w:rPr>"
      "<w:t>#TI</w:t></w:r><w:r><w:t>TLE#</w:t></w:r></w:p>"));
  OoxmlApplication word({folder_.path(), [] { return QDateTime::currentDateTime(); }, {}},
                        QStringLiteral("x"));
  word.DocumentsAdd(path);
  word.SelectionFindText(QStringLiteral("#TITLE#"));
  word.SelectionFindReplacementText(QStringLiteral("One\r\nTwo\nThree"));
  word.SelectionFindExecuteReplaceAll();
  testing::WriteFile(folder_ / "out.docx", word.PackageBytes());
  const Docx doc(folder_ / "out.docx");

  std::vector<pugi::xml_node> paragraphs;
  for (pugi::xml_node p : doc.Body().children("w:p")) paragraphs.push_back(p);
  ASSERT_EQ(paragraphs.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Style(paragraphs[i]), "Title");
    EXPECT_EQ(Docx::Text(paragraphs[i]), std::vector<std::string>({"One", "Two", "Three"})[i]);
    // The replacement takes the look of the placeholder's first character.
    EXPECT_TRUE(paragraphs[i].select_node(".//w:r[w:t]/w:rPr/w:b")) << Docx::Text(paragraphs[i]);
    EXPECT_EQ(static_cast<bool>(paragraphs[i].child("w:pPr").child("w:pageBreakBefore")), i == 0);
    EXPECT_EQ(static_cast<bool>(paragraphs[i].child("w:pPr").child("w:sectPr")), i == 2);
    EXPECT_EQ(static_cast<bool>(paragraphs[i].attribute("w14:paraId")), i == 0);
  }
}

TEST_F(EngineTest, TemplateWithoutPlaceholderGetsNoTitle) {
  const auto path = Template(
      TemplateParts("<w:p><w:r><w:t>Fixed heading</w:t></w:r></w:p>" + testing::TableXml(14) + "<w:p/>"));
  HintToWord(engine_.Frame(path), SampleLists(), false, QStringLiteral("Anna"),
             QStringLiteral("07 Apr 2017"));
  ASSERT_TRUE(engine_.notices.empty());
  const Docx doc(engine_.folder / "Solvanta advice 2026-12-14 07-30.docx");
  EXPECT_EQ(Join(doc.BodyParagraphs()), "Fixed heading|");
  EXPECT_EQ(doc.CellText(13, 1), "Type 6 title");
  EXPECT_EQ(doc.CellText(14, 1), "Description 6|Advice 6");
}

struct SmallTableCase {
  const char* name;
  std::string body;
  bool points;
};

class SmallTableTest : public EngineTest, public ::testing::WithParamInterface<SmallTableCase> {};

TEST_P(SmallTableTest, SaysTheTemplateDoesNotFitAndSavesNothing) {
  const SmallTableCase& c = GetParam();
  const auto path = Template(TemplateParts(testing::TitleParagraphXml() + c.body + "<w:p/>"));
  const ListsSnapshot lists = SampleLists();
  if (c.points) {
    PointToWord(engine_.Frame(path), lists, {}, {});
  } else {
    HintToWord(engine_.Frame(path), lists, true, {}, {});
  }
  ASSERT_EQ(engine_.notices.size(), 1u);
  EXPECT_TRUE(engine_.notices[0].startsWith(
      QStringLiteral("The document template does not fit the export: its first table must have 14 rows")))
      << engine_.notices[0].toStdString();
  EXPECT_TRUE(engine_.Files().empty());
  EXPECT_TRUE(engine_.opened.empty());
  EXPECT_EQ(engine_.waits_shown, 1);
  EXPECT_EQ(engine_.waits_closed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, SmallTableTest,
    ::testing::Values(SmallTableCase{"ThirteenRows", testing::TableXml(13), false},
                      SmallTableCase{"ThirteenRowsForPoints", testing::TableXml(13), true},
                      SmallTableCase{"TitleRowWithOneCell", testing::TableXml(14, 13), false},
                      SmallTableCase{"NoTable", "<w:p><w:r><w:t>Text only</w:t></w:r></w:p>", false},
                      SmallTableCase{"OnlyANestedTableInATextBox",
                                     "<w:p><w:r><w:pict><w:txbxContent>" + testing::TableXml(14) +
                                         "<w:p/></w:txbxContent></w:pict></w:r></w:p>",
                                     false}),
    testing::CaseName());

struct DamagedCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> write;
  const char* notice_start;
};

class DamagedTemplateTest : public EngineTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedTemplateTest, SaysWhatIsWrongAndSavesNothing) {
  const DamagedCase& c = GetParam();
  const auto path = folder_ / "Zentrova.dotx";
  if (c.write) c.write(path);
  PointToWord(engine_.Frame(path, false), SampleLists(), {}, {});
  ASSERT_EQ(engine_.notices.size(), 1u);
  EXPECT_TRUE(engine_.notices[0].startsWith(QString::fromUtf8(c.notice_start)))
      << engine_.notices[0].toStdString();
  EXPECT_TRUE(engine_.Files().empty());
  EXPECT_EQ(engine_.waits_shown, engine_.waits_closed);
}

std::vector<PackagePart> Without(std::vector<PackagePart> parts, const std::string& name) {
  std::erase_if(parts, [&](const PackagePart& p) { return p.name == name; });
  return parts;
}

std::vector<PackagePart> Replaced(std::vector<PackagePart> parts, const std::string& name,
                                  const std::string& bytes) {
  for (PackagePart& p : parts) {
    if (p.name == name) p.bytes = bytes;
  }
  return parts;
}

const char kDamaged[] = "Шаблон документа повреждён или не является шаблоном Word.\n";

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedTemplateTest,
    ::testing::Values(
        DamagedCase{"Missing", {}, "Шаблон документа не найден."},
        DamagedCase{"AFolder", [](const auto& p) { std::filesystem::create_directory(p); },
                    "Шаблон документа не найден."},
        DamagedCase{"Empty", [](const auto& p) { testing::WriteFile(p, ""); }, kDamaged},
        DamagedCase{"NotAZip",
                    [](const auto& p) { testing::WriteFile(p, "This is a Word 97 template, honest."); },
                    kDamaged},
        DamagedCase{"Truncated",
                    [](const auto& p) {
                      const std::string bytes = testing::ReadFile(testing::BuiltTemplate());
                      testing::WriteFile(p, bytes.substr(0, bytes.size() / 2));
                    },
                    kDamaged},
        DamagedCase{"CorruptedEntry",
                    [](const auto& p) {
                      std::string bytes = testing::ReadFile(testing::BuiltTemplate());
                      // Inside the first entry's compressed data: the checksum no longer matches.
                      for (std::size_t i = 80; i < 120; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
                      testing::WriteFile(p, bytes);
                    },
                    kDamaged},
        DamagedCase{"NoContentTypes",
                    [](const auto& p) {
                      WriteTemplate(p, Without(TemplateParts(testing::TableXml(14)), "[Content_Types].xml"));
                    },
                    kDamaged},
        DamagedCase{"NoMainDocument",
                    [](const auto& p) {
                      WriteTemplate(p, Without(TemplateParts(testing::TableXml(14)), "word/document.xml"));
                    },
                    kDamaged},
        DamagedCase{"MalformedDocument",
                    [](const auto& p) {
                      WriteTemplate(p,
                                    Replaced(TemplateParts(""), "word/document.xml", "<w:document><w:body>"));
                    },
                    kDamaged},
        DamagedCase{"NotWordprocessingML",
                    [](const auto& p) {
                      WriteTemplate(p, Replaced(TemplateParts(""), "word/document.xml",
                                                "<document><body/></document>"));
                    },
                    kDamaged},
        DamagedCase{"ASpreadsheet",
                    [](const auto& p) {
                      WriteTemplate(
                          p, TemplateParts(testing::TableXml(14), {},
                                           "application/vnd.openxmlformats-officedocument.spreadsheetml."
                                           "sheet.main+xml"));
                    },
                    kDamaged}),
    testing::CaseName());

TEST_F(EngineTest, TwoExportsMakeTwoFilesAndLeaveTheFirstAlone) {
  const auto frame = engine_.Frame(testing::BuiltTemplate());
  HintToWord(frame, SampleLists(), true, {}, QStringLiteral("07 Apr 2017"));
  const auto first = engine_.folder / "Solvanta advice 2026-12-14 07-30.docx";
  const std::string first_bytes = testing::ReadFile(first);
  ListsSnapshot other = SampleLists();
  other.hint_rows[1].text = QStringLiteral("Changed advice");
  HintToWord(frame, other, true, {}, QStringLiteral("07 Apr 2017"));
  PointToWord(engine_.Frame(testing::BuiltTemplate(), false), SampleLists(), QStringLiteral("07 Апр 2017"),
              QString::fromUtf8("Тип"));

  const auto second = engine_.folder / "Solvanta advice 2026-12-14 07-30 (2).docx";
  const auto third =
      engine_.folder / QString::fromUtf8("Сольванта — точки удачи 2026-12-14 07-30.docx").toStdString();
  std::vector<std::filesystem::path> made = {first, second, third};
  std::sort(made.begin(), made.end());
  EXPECT_EQ(engine_.Files(), made);  // and no temporary file left behind
  EXPECT_EQ(engine_.opened, (std::vector<std::filesystem::path>{first, second, third}));
  EXPECT_EQ(testing::ReadFile(first), first_bytes);
  EXPECT_EQ(Docx(second).CellText(2, 1), "Changed advice");
  EXPECT_EQ(Docx(first).CellText(2, 1), "Description 0|Advice 0");
  EXPECT_TRUE(engine_.notices.empty());
}

TEST_F(EngineTest, TellsWhereTheFileIsWhenNothingOpensIt) {
  engine_.opens = false;
  HintToWord(engine_.Frame(testing::BuiltTemplate()), SampleLists(), true, {}, {});
  const auto file = engine_.folder / "Solvanta advice 2026-12-14 07-30.docx";
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_EQ(engine_.notices.size(), 1u);
  EXPECT_EQ(engine_.notices[0], QStringLiteral("The document is saved, but no program opened it:\n%1")
                                    .arg(QString::fromStdString(file.string())));
}

TEST_F(EngineTest, AFolderThatCannotBeMadeIsReported) {
  testing::WriteFile(folder_ / "Documents", "a file where the folder should be");
  HintToWord(engine_.Frame(testing::BuiltTemplate()), SampleLists(), true, {}, {});
  ASSERT_EQ(engine_.notices.size(), 1u);
  // A document that cannot be saved says so; Word is not missing.
  EXPECT_TRUE(engine_.notices[0].startsWith(QStringLiteral("The document could not be saved.\n")))
      << engine_.notices[0].toStdString();
  EXPECT_FALSE(engine_.notices[0].contains(QStringLiteral("Word"))) << engine_.notices[0].toStdString();
  EXPECT_EQ(engine_.waits_closed, 1);
}

TEST_F(EngineTest, CellTextsStayValidXml) {
  ListsSnapshot lists = SampleLists();
  lists.hint_rows[1].text = QString::fromUtf8(
      "a\x01"
      "b\tc\vd\xEF\xBF\xBF"
      "e\r\n\r\nf");
  HintToWord(engine_.Frame(testing::BuiltTemplate()), lists, true, QString(), QString());
  ASSERT_TRUE(engine_.notices.empty());
  const Docx doc(engine_.folder / "Solvanta advice 2026-12-14 07-30.docx");
  // Controls XML cannot carry are dropped; a tab stays a tab, a vertical tab is a line break, and an
  // empty line is an empty paragraph.
  EXPECT_EQ(doc.CellText(2, 1), "ab\tc\nde||f");
}

TEST_F(EngineTest, CallsOutsideTheContract) {
  const auto path = Template(TemplateParts(testing::TableXml(2) + "<w:p/>"));
  OoxmlApplication word({folder_.path(), [] { return QDateTime::currentDateTime(); }, {}},
                        QStringLiteral("x"));
  auto kind_of = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const WordError& e) {
      return static_cast<int>(e.kind());
    }
    return -1;
  };
  const int call = static_cast<int>(WordError::Kind::kCall);
  const int table = static_cast<int>(WordError::Kind::kTable);
  EXPECT_EQ(kind_of([&] { word.SelectionFindExecuteReplaceAll(); }), call);  // no document yet
  word.DocumentsAdd(path);
  EXPECT_EQ(kind_of([&] { word.ActiveDocumentTablesItem(2); }), table);
  WordTable& t = word.ActiveDocumentTablesItem(1);
  EXPECT_EQ(kind_of([&] { t.SetCellShading(1, 1, 0x1000000); }), call);
  EXPECT_EQ(kind_of([&] { t.SetCellTextColour(1, 1, 0x1000000); }), call);
  EXPECT_EQ(kind_of([&] { t.SetCellTextColour(3, 1, 0); }), table);
  EXPECT_EQ(kind_of([&] { t.SetCellText(2, 2, {}); }), table);
  EXPECT_EQ(kind_of([&] { t.SetCellText(3, 1, {}); }), table);
  // Deleting the last row deletes the table, as Word does.
  t.RowsItemDelete(1);
  t.RowsItemDelete(1);
  EXPECT_EQ(kind_of([&] { t.SetCellText(1, 1, {}); }), table);
  EXPECT_EQ(kind_of([&] { word.ActiveDocumentTablesItem(1); }), table);
  // Without a document nothing is saved.
  OoxmlApplication empty({folder_ / "never", [] { return QDateTime::currentDateTime(); }, {}},
                         QStringLiteral("x"));
  EXPECT_TRUE(empty.SetVisible(true).file.empty());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "never"));
}

TEST_F(EngineTest, ShadingStandsWhereWordExpectsItAndReplacesTheOld) {
  const auto path = Template(TemplateParts(
      "<w:tbl><w:tr><w:tc><w:tcPr><w:tcW w:w=\"100\"/><w:shd w:val=\"clear\" w:fill=\"FFFFFF\"/><w:vAlign "
      "w:val=\"center\"/></w:tcPr><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>"));
  OoxmlApplication word({folder_.path(), [] { return QDateTime::currentDateTime(); }, {}},
                        QStringLiteral("x"));
  word.DocumentsAdd(path);
  WordTable& t = word.ActiveDocumentTablesItem(1);
  t.SetCellShading(1, 1, 255);
  t.SetCellShading(1, 1, 32768);
  t.SetCellShading(1, 2, 65535);
  testing::WriteFile(folder_ / "out.docx", word.PackageBytes());
  const Docx doc(folder_ / "out.docx");
  std::vector<std::string> names;
  for (pugi::xml_node n : doc.Cell(1, 1).child("w:tcPr").children()) names.push_back(n.name());
  EXPECT_EQ(Join(names), "w:tcW|w:shd|w:vAlign");
  EXPECT_EQ(doc.CellFill(1, 1), "008000");
  EXPECT_EQ(doc.CellFill(1, 2), "FFFF00");
  EXPECT_EQ(doc.Cell(1, 1).child("w:p").next_sibling(), pugi::xml_node());
}

// The text colour goes where the schema wants it in every run and paragraph mark of the cell, replaces an
// earlier one, and stays with text written into the cell afterwards.
TEST_F(EngineTest, TextColourStandsWhereWordExpectsItAndStaysWithNewText) {
  const auto path = Template(TemplateParts(
      "<w:tbl><w:tr><w:tc><w:p><w:pPr><w:pStyle w:val=\"T\"/></w:pPr><w:r><w:rPr><w:b/><w:sz w:val=\"28\"/>"
      "</w:rPr><w:t>old</w:t></w:r><w:r><w:t>more</w:t></w:r></w:p></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl>"
      "<w:p/>"));
  OoxmlApplication word({folder_.path(), [] { return QDateTime::currentDateTime(); }, {}},
                        QStringLiteral("x"));
  word.DocumentsAdd(path);
  WordTable& t = word.ActiveDocumentTablesItem(1);
  t.SetCellTextColour(1, 1, 255);
  t.SetCellTextColour(1, 1, 0xFFFFFF);
  t.SetCellTextColour(1, 2, 0);
  testing::WriteFile(folder_ / "before.docx", word.PackageBytes());
  {
    const Docx doc(folder_ / "before.docx");
    std::vector<std::string> names;
    for (pugi::xml_node n : doc.Cell(1, 1).child("w:p").child("w:r").child("w:rPr").children())
      names.push_back(n.name());
    EXPECT_EQ(Join(names), "w:b|w:color|w:sz");
    EXPECT_EQ(Join(doc.CellTextColours(1, 1)), "FFFFFF|FFFFFF");
    std::vector<std::string> mark;
    for (pugi::xml_node n : doc.Cell(1, 1).child("w:p").child("w:pPr").children()) mark.push_back(n.name());
    EXPECT_EQ(Join(mark), "w:pStyle|w:rPr");
    EXPECT_STREQ(
        doc.Cell(1, 2).child("w:p").child("w:pPr").child("w:rPr").child("w:color").attribute("w:val").value(),
        "000000");
  }
  t.SetCellText(1, 1, QStringLiteral("new\rtwo"));
  t.SetCellText(1, 2, QStringLiteral("57%"));
  testing::WriteFile(folder_ / "after.docx", word.PackageBytes());
  const Docx doc(folder_ / "after.docx");
  EXPECT_EQ(doc.CellText(1, 1), "new|two");
  EXPECT_EQ(Join(doc.CellTextColours(1, 1)), "FFFFFF|FFFFFF");
  EXPECT_EQ(Join(doc.CellTextColours(1, 2)), "000000");
}

TEST(DesktopOptionsTest, SavesIntoTheXdgDocumentsFolder) {
  TempFolder home;
  testing::WriteFile(home / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  const QByteArray old_home = qgetenv("HOME");
  const QByteArray old_config = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", QByteArray::fromStdString(home.path().string()));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.path().string()));
  std::vector<std::filesystem::path> opened;
  const QDateTime when(QDate(2024, 3, 10), QTime(14, 30));
  const OoxmlOptions options = DesktopOoxmlOptions(
      [&opened](const std::filesystem::path& file) {
        opened.push_back(file);
        return true;
      },
      [when] { return when; });
  qputenv("HOME", old_home);
  qputenv("XDG_CONFIG_HOME", old_config);
  EXPECT_EQ(options.documents_folder, home / "Dokumente");
  EXPECT_EQ(options.now(), when) << "the program's clock, not the wall clock";
  // The saved document goes to the opener it was given.
  ASSERT_TRUE(options.open);
  EXPECT_TRUE(options.open(home / "Dokumente" / "a.docx"));
  EXPECT_EQ(opened, std::vector<std::filesystem::path>{home / "Dokumente" / "a.docx"});
}

TEST(DocumentFileNameTest, NamesByTimeAndNumbersRepeats) {
  const QDateTime when(QDate(2026, 12, 14), QTime(7, 30, 59));
  EXPECT_EQ(DocumentFileName(QStringLiteral("Solvanta advice"), when, 1),
            QStringLiteral("Solvanta advice 2026-12-14 07-30.docx"));
  EXPECT_EQ(DocumentFileName(QStringLiteral("Solvanta points of luck"), when, 3),
            QStringLiteral("Solvanta points of luck 2026-12-14 07-30 (3).docx"));
}

}  // namespace
}  // namespace zentrova::word
