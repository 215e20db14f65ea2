// The help window over the compiled help that the build puts beside the programs, and over copies of it
// that are missing, incomplete or damaged.

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "app/help/help_window.h"
#include "app/texts/language_texts.h"
#include "tests/support/recording_help_viewer.h"

namespace zentrova::app {
namespace {

namespace fs = std::filesystem;

static_assert(std::is_base_of_v<HelpViewer, testing::RecordingHelpViewer> &&
              !std::is_abstract_v<testing::RecordingHelpViewer>);

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "app_help_window_test";
  static char* argv[] = {name, nullptr};
  // Left to the end of the process on purpose: destroying it after Qt's own statics would crash.
  if (!QApplication::instance()) static_cast<void>(new QApplication(argc, argv));
}

fs::path BinDir() {
  const char* dir = std::getenv("ZENTROVA_BIN_DIR");
  return dir ? fs::path(dir) : fs::current_path();
}

QString Native(const fs::path& path) { return QString::fromStdString(path.string()); }

QString BuiltCollection() { return Native(BinDir() / "Zentrova.qhc"); }

QString Text(const HelpWindow& window) { return window.Browser()->toPlainText(); }

QStringList AnchorNames(const QTextDocument& document) {
  QStringList names;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) names << it.fragment().charFormat().anchorNames();
  }
  return names;
}

// A folder of its own for one test, removed afterwards.
class TempFolder {
 public:
  TempFolder() : path_(dir_.path().toStdString()) {}
  const fs::path& path() const { return path_; }

 private:
  QTemporaryDir dir_;
  fs::path path_;
};

class HelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(fs::exists(BinDir() / "Zentrova.qhc") && fs::exists(BinDir() / "Zentrova.qch"))
        << "the build puts the compiled help into " << BinDir();
  }
};

TEST_F(HelpWindowTest, CollectionLiesBesideTheProgramOrInTheInstalledDataFolder) {
  struct Case {
    const char* program;
    const char* collection;
  };
  const Case cases[] = {
      {"/usr/lib/zentrova/Zentrova", "/usr/share/zentrova/Zentrova.qhc"},
      {"/opt/z/Zentrova.exe", "/opt/z/Zentrova.qhc"},
      {"/home/me/build/bin/Zentrova.bin", "/home/me/build/bin/Zentrova.qhc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HelpCollectionPath(c.program), fs::path(c.collection)) << c.program;
  }
}

// The keywords the windows ask for: the main window and the About box, and the user dialog.
struct WindowKeyword {
  const char* name;
  bool english;
  const char* keyword;
  const char* page;
  const char* heading;
};

class WindowKeywordTest : public HelpWindowTest, public ::testing::WithParamInterface<WindowKeyword> {};

TEST_P(WindowKeywordTest, IsInTheCompiledIndexAndOpensItsPage) {
  const WindowKeyword& c = GetParam();
  HelpWindow window(BuiltCollection(), HelpTexts(), c.english);
  ASSERT_TRUE(window.IsHelpAvailable());
  EXPECT_TRUE(window.IndexKeywords().contains(QString::fromUtf8(c.keyword)))
      << window.IndexKeywords().join(", ").toStdString();

  window.ShowKeyword(QString::fromUtf8(c.keyword));

  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.Browser()->source().scheme(), QStringLiteral("qthelp"));
  EXPECT_EQ(window.Browser()->source().path(), QString::fromUtf8(c.page));
  EXPECT_TRUE(Text(window).contains(QString::fromUtf8(c.heading))) << Text(window).left(300).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowKeywordTest,
    ::testing::Values(
        WindowKeyword{"MainEnglish", true, "Description", "/doc/en/index.html",
                      "Solvanta: what the program shows"},
        WindowKeyword{"MainRussian", false, "Описание", "/doc/ru/index.html",
                      "Сольванта: что показывает программа"},
        WindowKeyword{"UserEnglish", true, "Work", "/doc/en/work.html", "Working with Solvanta"},
        WindowKeyword{"UserRussian", false, "Работа", "/doc/ru/work.html", "Работа с Сольвантой"}),
    [](const ::testing::TestParamInfo<WindowKeyword>& param) { return std::string(param.param.name); });

TEST_F(HelpWindowTest, EveryIndexKeywordOpensAPageOfItsLanguageAtAnAnchorThatExists) {
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    HelpWindow window(BuiltCollection(), HelpTexts(), english);
    const QStringList keywords = window.IndexKeywords();
    ASSERT_GE(keywords.size(), 30);
    const QString folder = english ? QStringLiteral("/doc/en/") : QStringLiteral("/doc/ru/");
    for (const QString& keyword : keywords) {
      SCOPED_TRACE(keyword.toStdString());
      window.ShowKeyword(keyword);
      const QUrl source = window.Browser()->source();
      EXPECT_EQ(source.scheme(), QStringLiteral("qthelp"));
      EXPECT_TRUE(source.path().startsWith(folder)) << source.toString().toStdString();
      EXPECT_GT(Text(window).size(), 500);
      if (source.hasFragment()) {
        EXPECT_TRUE(AnchorNames(*window.Browser()->document()).contains(source.fragment()))
            << source.toString().toStdString()
            << " anchors: " << AnchorNames(*window.Browser()->document()).join(",").toStdString();
      }
    }
  }
}

TEST_F(HelpWindowTest, EachIndexHoldsItsOwnLanguageOnly) {
  HelpWindow english(BuiltCollection(), HelpTexts(), true);
  HelpWindow russian(BuiltCollection(), HelpTexts(), false);
  EXPECT_TRUE(english.IndexKeywords().contains(QStringLiteral("Description")));
  EXPECT_FALSE(english.IndexKeywords().contains(QStringLiteral("Описание")));
  EXPECT_TRUE(russian.IndexKeywords().contains(QStringLiteral("Описание")));
  EXPECT_FALSE(russian.IndexKeywords().contains(QStringLiteral("Description")));
  for (const QString& keyword : english.IndexKeywords()) {
    for (const QChar c : keyword) EXPECT_FALSE(c.script() == QChar::Script_Cyrillic) << keyword.toStdString();
  }
  EXPECT_EQ(english.IndexList()->count(), english.IndexKeywords().size());
}

TEST_F(HelpWindowTest, AKeywordOfBothLanguagesOpensThePageOfTheWindowsLanguage) {
  struct Case {
    const char* name;
    bool english;
    const char* keyword;
    const char* page;
  };
  const Case cases[] = {
      {"Word in English", true, "Word", "/doc/en/extras.html"},
      {"Word in Russian", false, "Word", "/doc/ru/extras.html"},
      {"F3 in Russian", false, "F3", "/doc/ru/keys.html"},
      // A keyword of the other language still finds its page rather than nothing.
      {"English keyword in a Russian window", false, "Description", "/doc/en/index.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HelpWindow window(BuiltCollection(), HelpTexts(), c.english);
    window.ShowKeyword(QString::fromUtf8(c.keyword));
    EXPECT_EQ(window.Browser()->source().path(), QString::fromUtf8(c.page));
  }
}

TEST_F(HelpWindowTest, APageComesWithItsStyleSheetAndPicturesFromTheHelpFile) {
  HelpWindow window(BuiltCollection(), HelpTexts(), true);
  window.resize(1300, 700);  // room for the widest picture at its own size
  window.ShowKeyword(QStringLiteral("Description"));
  QTextDocument* document = window.Browser()->document();

  // The heading takes its colour from style.css, which only the help file holds.
  const QTextBlock heading = document->find(QStringLiteral("Solvanta: what the program shows")).block();
  ASSERT_TRUE(heading.isValid());
  QTextCursor cursor(heading);
  cursor.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(0x3b, 0x2d, 0x6e));

  // The window picture, named relative to the page, is read from the help file at its real size.
  QStringList pictures;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().isImageFormat())
        pictures << it.fragment().charFormat().toImageFormat().name();
    }
  }
  ASSERT_TRUE(pictures.contains(QStringLiteral("images/main.png"))) << pictures.join(", ").toStdString();
  const QVariant loaded =
      document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("images/main.png")));
  QImage picture;
  if (loaded.canConvert<QImage>()) picture = loaded.value<QImage>();
  if (picture.isNull()) picture = QImage::fromData(loaded.toByteArray());
  EXPECT_EQ(picture.width(), 720);
  EXPECT_GT(picture.height(), 300);

  // The page's cream background, also from the style sheet, fills the browser's view.
  QWidget* view = window.Browser()->viewport();
  QImage shot(view->size(), QImage::Format_RGB32);
  shot.fill(Qt::magenta);
  view->render(&shot);
  EXPECT_EQ(QColor(shot.pixel(shot.width() - 4, shot.height() - 4)), QColor(0xff, 0xfb, 0xf0));
}

// A help that is missing or damaged: the window says so, in its language, and writes nothing.
enum class Damage { kNothingThere, kCollectionOnly, kNotAHelpFile };

struct MissingHelp {
  const char* name;
  Damage damage;
  bool english;
  const char* title;
  const char* file;
};

class MissingHelpTest : public HelpWindowTest, public ::testing::WithParamInterface<MissingHelp> {};

TEST_P(MissingHelpTest, IsReportedInsideTheWindow) {
  const MissingHelp& c = GetParam();
  TempFolder folder;
  const fs::path collection = folder.path() / "Zentrova.qhc";
  if (c.damage == Damage::kCollectionOnly) fs::copy_file(BinDir() / "Zentrova.qhc", collection);
  if (c.damage == Damage::kNotAHelpFile) {
    QFile file(Native(collection));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no help collection, only a line of text\n");
  }

  HelpWindow window(Native(collection), HelpTexts(), c.english);
  EXPECT_FALSE(window.IsHelpAvailable());
  EXPECT_TRUE(window.IndexKeywords().isEmpty());
  EXPECT_FALSE(window.IndexList()->isEnabled());
  window.ShowKeyword(c.english ? QStringLiteral("Description") : QStringLiteral("Описание"));

  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(Text(window).contains(QString::fromUtf8(c.title))) << Text(window).toStdString();
  EXPECT_TRUE(Text(window).contains(Native(folder.path() / c.file))) << Text(window).toStdString();
  // Nothing is created: a missing collection stays missing.
  EXPECT_EQ(fs::exists(collection), c.damage != Damage::kNothingThere);
  EXPECT_FALSE(fs::exists(folder.path() / "Zentrova.qch"));
}

INSTANTIATE_TEST_SUITE_P(
    Help, MissingHelpTest,
    ::testing::Values(
        MissingHelp{"NothingEnglish", Damage::kNothingThere, true, "Help is not available", "Zentrova.qhc"},
        MissingHelp{"NothingRussian", Damage::kNothingThere, false, "Справка недоступна", "Zentrova.qhc"},
        MissingHelp{"NoDocumentationEnglish", Damage::kCollectionOnly, true, "was not found", "Zentrova.qch"},
        MissingHelp{"NoDocumentationRussian", Damage::kCollectionOnly, false, "не найден", "Zentrova.qch"},
        MissingHelp{"DamagedEnglish", Damage::kNotAHelpFile, true, "cannot be read", "Zentrova.qhc"},
        MissingHelp{"DamagedRussian", Damage::kNotAHelpFile, false, "не удаётся прочитать", "Zentrova.qhc"}),
    [](const ::testing::TestParamInfo<MissingHelp>& param) { return std::string(param.param.name); });

TEST_F(HelpWindowTest, AnUnknownKeywordIsReportedWithTheKeywordAsWritten) {
  const QString keyword = QStringLiteral("Nothing <b>here</b> & 50% / #more");
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    HelpWindow window(BuiltCollection(), HelpTexts(), english);
    window.ShowKeyword(keyword);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(
        Text(window).contains(english ? QStringLiteral("No help topic") : QStringLiteral("Раздел не найден")))
        << Text(window).toStdString();
    EXPECT_TRUE(Text(window).contains(keyword)) << Text(window).toStdString();
  }
}

TEST_F(HelpWindowTest, OnlyPagesOfTheHelpFileAreShown) {
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Russian");
    HelpWindow window(BuiltCollection(), HelpTexts(), english);

    // A page the help file lacks, as a stale link would ask for it.
    window.Browser()->setSource(QUrl(QStringLiteral("qthelp://org.zentrova.help/doc/en/gone.html")));
    EXPECT_TRUE(Text(window).contains(english ? QStringLiteral("Page not found")
                                              : QStringLiteral("Страница не найдена")))
        << Text(window).toStdString();
    EXPECT_TRUE(Text(window).contains(QStringLiteral("/doc/en/gone.html")));

    // A local file is never read, whatever a link names.
    TempFolder folder;
    const fs::path secret = folder.path() / "secret.html";
    QFile file(Native(secret));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>private words</body></html>");
    file.close();
    window.Browser()->setSource(QUrl::fromLocalFile(Native(secret)));
    EXPECT_FALSE(Text(window).contains(QStringLiteral("private words")));
  }
}

TEST_F(HelpWindowTest, BackAndForwardRetraceTheKeywordsShown) {
  HelpWindow window(BuiltCollection(), HelpTexts(), true);
  EXPECT_FALSE(window.BackButton()->isEnabled());
  window.ShowKeyword(QStringLiteral("Description"));
  window.ShowKeyword(QStringLiteral("Work"));
  ASSERT_TRUE(window.BackButton()->isEnabled());
  EXPECT_FALSE(window.ForwardButton()->isEnabled());

  window.BackButton()->click();
  EXPECT_TRUE(Text(window).contains(QStringLiteral("Solvanta: what the program shows")));
  EXPECT_TRUE(window.ForwardButton()->isEnabled());

  window.ForwardButton()->click();
  EXPECT_TRUE(Text(window).contains(QStringLiteral("Working with Solvanta")));
  EXPECT_FALSE(window.ForwardButton()->isEnabled());

  // A message takes its place in the history too, so Back leads from it to the page before.
  window.ShowKeyword(QStringLiteral("no such keyword"));
  window.BackButton()->click();
  EXPECT_TRUE(Text(window).contains(QStringLiteral("Working with Solvanta")));
}

// Showing the page that is shown already (F1 pressed twice, the same keyword chosen again) adds no step
// to the history: Back is for going back, and would only have shown the same page.
TEST_F(HelpWindowTest, ThePageShownAgainAddsNoStepToTheHistory) {
  for (const char* keyword : {"Description", "no such keyword"}) {
    SCOPED_TRACE(keyword);
    HelpWindow window(BuiltCollection(), HelpTexts(), true);
    window.ShowKeyword(QString::fromUtf8(keyword));
    window.ShowKeyword(QString::fromUtf8(keyword));
    EXPECT_FALSE(window.BackButton()->isEnabled());
    window.ShowKeyword(QStringLiteral("Work"));
    window.ShowKeyword(QString::fromUtf8(keyword));
    window.BackButton()->click();
    EXPECT_TRUE(Text(window).contains(QStringLiteral("Working with Solvanta")))
        << Text(window).left(200).toStdString();
    window.close();
  }
}

// The widest picture of the page's document, in the page's points, as the browser lays it out.
int WidestPicture(const HelpWindow& window) {
  QTextDocument* document = window.Browser()->document();
  int widest = 0;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (!format.isImageFormat()) continue;
      const QImage image =
          document->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
              .value<QImage>();
      widest = std::max(widest, qRound(image.width() / image.devicePixelRatio()));
    }
  }
  return widest;
}

// The main window's picture is wider than the page of a window of usual size: it is narrowed to the page,
// so nothing of it is cut off and no sideways scrolling is needed, and it takes its own width again when
// the window is made wide enough.
TEST_F(HelpWindowTest, PicturesFitThePageAsTheWindowIsResized) {
  HelpWindow window(BuiltCollection(), HelpTexts(), true);
  window.resize(700, 600);
  window.ShowKeyword(QStringLiteral("Description"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30'000));
  QTextBrowser* browser = window.Browser();
  // The pictures are fitted again a moment after the resize; a busy machine may take longer.
  const auto settle = [&](const std::function<bool()>& fitted) {
    static_cast<void>(QTest::qWaitFor(fitted, 10'000));
  };
  settle([&] {
    return WidestPicture(window) > 100 && WidestPicture(window) <= browser->viewport()->width() &&
           browser->horizontalScrollBar()->maximum() == 0;
  });
  const int room = browser->viewport()->width();
  ASSERT_GT(WidestPicture(window), 0) << "the page shows no picture";
  EXPECT_LE(WidestPicture(window), room);
  EXPECT_EQ(browser->horizontalScrollBar()->maximum(), 0);

  window.resize(1900, 900);
  settle([&] { return WidestPicture(window) > room; });
  EXPECT_GT(WidestPicture(window), room);
  EXPECT_LE(WidestPicture(window), browser->viewport()->width());

  window.resize(640, 600);
  settle([&] { return WidestPicture(window) <= browser->viewport()->width(); });
  EXPECT_LE(WidestPicture(window), browser->viewport()->width());
  EXPECT_EQ(browser->horizontalScrollBar()->maximum(), 0);
}

// A keyword longer than the index column is wrapped, not cut: every entry lies inside the column.
TEST_F(HelpWindowTest, LongIndexEntriesWrapInsideTheColumn) {
  int wrapped = 0;
  for (const bool english : {true, false}) {
    HelpWindow window(BuiltCollection(), HelpTexts(), english);
    // The index column narrowed by its splitter, as a person may drag it.
    window.findChild<QSplitter*>()->setSizes({150, 800});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30'000));
    QListWidget* index = window.IndexList();
    const int column = index->viewport()->width();
    for (int row = 0; row < index->count(); ++row) {
      const QRect rect = index->visualItemRect(index->item(row));
      EXPECT_LE(rect.width(), column) << index->item(row)->text().toStdString();
      if (index->fontMetrics().horizontalAdvance(index->item(row)->text()) > column) {
        ++wrapped;
        EXPECT_GT(rect.height(), index->fontMetrics().height() * 3 / 2)
            << index->item(row)->text().toStdString();
      }
    }
    window.close();
  }
  EXPECT_GT(wrapped, 0) << "no keyword is longer than the column: the case tests nothing";
}

TEST_F(HelpWindowTest, ASwitchOfLanguageRetranslatesTheWindowItsIndexAndAMessageShown) {
  HelpWindow window(BuiltCollection(), HelpTexts(), true);
  window.ShowKeyword(QStringLiteral("no such keyword"));
  ASSERT_TRUE(Text(window).contains(QStringLiteral("No help topic")));

  window.SetEnglish(false);

  EXPECT_TRUE(Text(window).contains(QStringLiteral("Раздел не найден"))) << Text(window).toStdString();
  EXPECT_TRUE(Text(window).contains(QStringLiteral("no such keyword")));
  EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("Справка")));
  EXPECT_EQ(window.BackButton()->text(), QStringLiteral("Назад"));
  EXPECT_TRUE(window.IndexKeywords().contains(QStringLiteral("Работа")));
  EXPECT_FALSE(window.IndexKeywords().contains(QStringLiteral("Work")));

  // A page of the help stays as it is.
  window.ShowKeyword(QStringLiteral("Описание"));
  window.SetEnglish(true);
  EXPECT_EQ(window.Browser()->source().path(), QStringLiteral("/doc/ru/index.html"));
  EXPECT_EQ(window.BackButton()->text(), QStringLiteral("Back"));
}

TEST_F(HelpWindowTest, TheIndexFilterNarrowsTheListAndEnterOpensTheFirstKeywordLeft) {
  HelpWindow window(BuiltCollection(), HelpTexts(), true);
  window.show();
  QLineEdit* filter = window.IndexFilter();

  filter->setText(QStringLiteral("FAVOUR"));
  QStringList shown;
  for (int row = 0; row < window.IndexList()->count(); ++row) {
    if (!window.IndexList()->item(row)->isHidden()) shown << window.IndexList()->item(row)->text();
  }
  EXPECT_EQ(shown,
            (QStringList{QStringLiteral("Favourable time"), QStringLiteral("Favourable times ahead")}));
  QTest::keyClick(filter, Qt::Key_Return);
  EXPECT_EQ(window.Browser()->source().path(), QStringLiteral("/doc/en/lists.html"));
  EXPECT_EQ(window.Browser()->source().fragment(), QStringLiteral("favourable"));

  // Nothing left: Enter opens nothing.
  filter->setText(QStringLiteral("zzzz"));
  EXPECT_EQ(window.IndexList()->currentItem(), nullptr);
  QTest::keyClick(filter, Qt::Key_Return);
  EXPECT_EQ(window.Browser()->source().path(), QStringLiteral("/doc/en/lists.html"));

  // A click on a keyword opens its topic.
  filter->clear();
  QListWidget* list = window.IndexList();
  EXPECT_EQ(list->currentItem(), nullptr);
  const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("Screen saver"), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  list->scrollToItem(found.front());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
  EXPECT_EQ(window.Browser()->source().path(), QStringLiteral("/doc/en/extras.html"));
  EXPECT_EQ(window.Browser()->source().fragment(), QStringLiteral("saver"));
}

// The help file is read when first needed, not when the window is made: a window made before its help
// was in place shows the help once it is there, and an index switched to another language while the
// window was hidden comes up in that language when the window shows.
TEST_F(HelpWindowTest, TheHelpIsReadWhenFirstNeeded) {
  TempFolder folder;
  const fs::path collection = folder.path() / "Zentrova.qhc";
  HelpWindow window(Native(collection), HelpTexts(), true);
  for (const char* name : {"Zentrova.qhc", "Zentrova.qch"})
    fs::copy_file(BinDir() / name, folder.path() / name);

  window.SetEnglish(false);
  window.show();
  const auto* list = window.findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  QStringList shown;
  for (int row = 0; row < list->count(); ++row) shown << list->item(row)->text();
  EXPECT_TRUE(shown.contains(QStringLiteral("Работа"))) << shown.join(", ").toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("Work")));
  EXPECT_TRUE(list->isEnabled());
  // The buttons show the style's arrows; the filter has its clear button.
  EXPECT_TRUE(window.IndexFilter()->isClearButtonEnabled());
  for (const auto& [button, arrow] : {std::pair{window.BackButton(), QStyle::SP_ArrowBack},
                                      std::pair{window.ForwardButton(), QStyle::SP_ArrowForward}}) {
    ASSERT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->icon().pixmap(16, 16).toImage(),
              window.style()->standardIcon(arrow).pixmap(16, 16).toImage());
  }

  window.ShowKeyword(QStringLiteral("Работа"));
  EXPECT_TRUE(Text(window).contains(QStringLiteral("Работа с Сольвантой"))) << Text(window).toStdString();

  // Shown, the window follows a switch of language at once.
  window.SetEnglish(true);
  shown.clear();
  for (int row = 0; row < list->count(); ++row) shown << list->item(row)->text();
  EXPECT_TRUE(shown.contains(QStringLiteral("Work"))) << shown.join(", ").toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("Работа")));
}

TEST_F(HelpWindowTest, AnInstalledCopyIsReadWithoutWritingToIt) {
  TempFolder folder;
  for (const char* name : {"Zentrova.qhc", "Zentrova.qch"})
    fs::copy_file(BinDir() / name, folder.path() / name);
  QFile collection(Native(folder.path() / "Zentrova.qhc"));
  ASSERT_TRUE(collection.open(QIODevice::ReadOnly));
  const QByteArray before = collection.readAll();
  collection.close();

  {
    HelpWindow window(Native(folder.path() / "Zentrova.qhc"), HelpTexts(), false);
    window.ShowKeyword(QStringLiteral("Работа"));
    EXPECT_TRUE(Text(window).contains(QStringLiteral("Работа с Сольвантой")));
  }

  ASSERT_TRUE(collection.open(QIODevice::ReadOnly));
  EXPECT_EQ(collection.readAll(), before);
  EXPECT_EQ(QDir(Native(folder.path())).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("Zentrova.qch"), QStringLiteral("Zentrova.qhc")}));
}

}  // namespace
}  // namespace zentrova::app
