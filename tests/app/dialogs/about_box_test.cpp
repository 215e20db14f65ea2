/*
 * Checks the about box as a user meets it: texts, layout, picture, version, link, help and
 * closing. Each test builds boxes through the fixture's Make, which replaces the URL opener and
 * the help request with callbacks that append to the fixture's two lists, so the tests read what
 * would have been opened or asked for. Texts are applied after construction and can be applied
 * again to switch the language. The expected pixel numbers hang together, so moving one control
 * usually means changing several of them.
 */
#include "app/dialogs/about_box.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <vector>

#include "app/texts/language_texts.h"
#include "platform/file_version.h"
#include "product_info.h"
#include "tests/support/app_support.h"
#include "tests/support/install_fixture.h"

namespace zentrova::app {
namespace {

// Expected after the label's prefix in both languages: the English box too shows this Russian text
// when no version can be read.
const QString kVersionError = QString::fromUtf8("Ошибка получения версии!");

class AboutBoxTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, since Qt widgets can't be created without an
  // application object.
  static void SetUpTestSuite() { testing::EnsureApplication(); }

  // The callbacks capture the fixture, so a box must not outlive the test that made it. An empty
  // `web_address` leaves the box on its built-in address, as the link test expects.
  std::unique_ptr<TFormAbout> Make(bool english, std::string web_address = {},
                                   std::filesystem::path program = testing::BinDir() / "Zentrova") {
    AboutBoxDeps deps;
    deps.program_path = std::move(program);
    deps.open_url = [this](const QUrl& url) { opened.push_back(url); };
    deps.web_address = std::move(web_address);
    auto box = std::make_unique<TFormAbout>(std::move(deps), nullptr);
    box->ApplyTexts(TextsFor(english));
    box->SetHelpRequest([this](const QString& keyword) { help.push_back(keyword); });
    return box;
  }

  // GoogleTest makes a new fixture for each test, so both lists start empty there, but they keep
  // growing over the rounds of a loop inside one test.
  std::vector<QUrl> opened;
  std::vector<QString> help;
};

// The version label and the link are left out: the version has its own test, and the link shows a
// Latin address even in the Russian box.
std::vector<QLabel*> TextLabels(const TFormAbout& box) {
  return {box.LabelTitle(),      box.LabelCopyright(), box.LabelDeveloper(),
          box.LabelProgrammer(), box.LabelWare(),      box.LabelUse()};
}

TEST_F(AboutBoxTest, TextsOfBothLanguages) {
  // The Russian caption holds a no-break space, so a plain space there would fail the exact
  // comparison. The warnings are word stems, matched anywhere in the text whatever ending follows.
  const struct {
    bool english;
    const char *caption, *title, *developer, *programmer, *keyword, *warning;
  } cases[] = {
      {true, "About", "Solvanta", "Development: ", "Programming: ", "Description", "medical"},
      {false, "О\u00A0программе", "Сольванта", "Разработка: ", "Программирование: ", "Описание", "медицинск"},
  };
  for (const auto& c : cases) {
    const auto box = Make(c.english);
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.caption)) << c.english;
    EXPECT_EQ(box->LabelTitle()->text(), QString::fromUtf8(c.title)) << c.english;
    EXPECT_TRUE(box->LabelDeveloper()->text().startsWith(QString::fromUtf8(c.developer))) << c.english;
    EXPECT_TRUE(box->LabelProgrammer()->text().startsWith(QString::fromUtf8(c.programmer))) << c.english;
    EXPECT_EQ(box->HelpKeyword(), QString::fromUtf8(c.keyword)) << c.english;
    EXPECT_TRUE(box->LabelUse()->text().contains(QString::fromUtf8(c.warning))) << c.english;
    // Every label says something beyond the fixed prefixes.
    for (QLabel* label : TextLabels(*box)) EXPECT_GT(label->text().size(), 3) << c.english;
    // Each box speaks its own language; only the maker's name and the licence's stay in Latin letters.
    const QRegularExpression foreign(c.english ? QStringLiteral("\\p{Cyrillic}")
                                               : QStringLiteral("[A-Za-z]"));
    for (QLabel* label : TextLabels(*box)) {
      QString text = label->text();
      // Works on a copy, so the label keeps its text and a failure prints it whole.
      text.remove(QStringLiteral("Zentrova")).remove(QStringLiteral("MIT"));
      EXPECT_FALSE(text.contains(foreign)) << label->text().toStdString();
    }
  }
  // The same box follows a switch of language.
  const auto box = Make(true);
  box->ApplyTexts(TextsFor(false));
  EXPECT_EQ(box->LabelTitle()->text(), QStringLiteral("Сольванта"));
  EXPECT_EQ(box->HelpKeyword(), QStringLiteral("Описание"));
}

TEST_F(AboutBoxTest, ControlsSitWhereTheBoxPutsThemAndEveryTextFits) {
  for (const bool english : {true, false}) {
    const auto box = Make(english);
    // The client leaves a margin of 5 pixels on every side: 5 + 370 + 5 = 380 across and 5 + 230 +
    // 5 = 240 down.
    EXPECT_EQ(box->size(), QSize(380, 240));
    EXPECT_EQ(box->Client()->geometry(), QRect(5, 5, 370, 230));
    // Positions are relative to the client. LabelUse ends at its right edge (115 + 255 = 370); the
    // button is centred (145 + 80 / 2 = 185, half of 370) and ends at the bottom (205 + 25 = 230).
    const struct {
      const char* name;
      QWidget* control;
      QRect geometry;
    } places[] = {
        {"ImageAbout", box->ImageAbout(), QRect(0, 0, 96, 96)},
        {"LabelUse", box->LabelUse(), QRect(115, 120, 255, 52)},
        {"LinkLabelZentrova", box->LinkLabelZentrova(), QRect(115, 175, 156, 20)},
        {"BitBtnOk", box->BitBtnOk(), QRect(145, 205, 80, 25)},
    };
    for (const auto& p : places) EXPECT_EQ(p.control->geometry(), p.geometry) << p.name;
    // The rows stand 20 pixels apart, which is why a font height above 20 fails below. The last
    // one, from 100 to 120, ends where LabelUse begins.
    const struct {
      const char* name;
      QLabel* label;
      int top;
    } rows[] = {
        {"LabelTitle", box->LabelTitle(), 0},          {"LabelCopyright", box->LabelCopyright(), 20},
        {"LabelDeveloper", box->LabelDeveloper(), 40}, {"LabelProgrammer", box->LabelProgrammer(), 60},
        {"LabelVersion", box->LabelVersion(), 80},     {"LabelWare", box->LabelWare(), 100}};
    for (const auto& r : rows) {
      EXPECT_EQ(r.label->geometry().topLeft(), QPoint(115, r.top)) << r.name;
      const QFontMetrics metrics(r.label->font());
      EXPECT_LE(metrics.horizontalAdvance(r.label->text()), r.label->width()) << r.name << " " << english;
      EXPECT_LE(metrics.height(), 20) << r.name;
      EXPECT_EQ(r.label->font().family(), QStringLiteral("Tahoma")) << r.name;
    }
    // The text is measured in a rectangle far taller than the label, so the height found is what
    // the wrapped text needs. Wrapping breaks only between words, so one overlong word would show
    // up as a width above 255.
    const QFontMetrics use_metrics(box->LabelUse()->font());
    const QRect wrapped =
        use_metrics.boundingRect(QRect(0, 0, 255, 1000), Qt::TextWordWrap, box->LabelUse()->text());
    EXPECT_LE(wrapped.height(), 52) << english;
    EXPECT_LE(wrapped.width(), 255) << english;
    const QFontMetrics link_metrics(box->LinkLabelZentrova()->font());
    EXPECT_LE(link_metrics.horizontalAdvance(box->LinkLabelZentrova()->text()),
              box->LinkLabelZentrova()->width());
    for (QWidget* child : box->Client()->findChildren<QWidget*>()) {
      EXPECT_TRUE(box->Client()->rect().contains(child->geometry())) << child->metaObject()->className();
    }
  }
}

TEST_F(AboutBoxTest, PictureIsDrawnTransparent) {
  const auto box = Make(true);
  const QImage picture = box->ImageAbout()->pixmap().toImage();
  // Stops the test here on a wrong size, because the fixed pixel positions read below rely on 96
  // by 96.
  ASSERT_EQ(picture.size(), QSize(96, 96));
  EXPECT_TRUE(picture.hasAlphaChannel());
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(picture.pixel(48, 48)), 255);
  // Where the picture is transparent the box's own background shows.
  const QImage shown = testing::Render(*box);
  // The rendered image covers the whole box, so client points are shifted by the client's offset:
  // (1, 1) becomes (6, 6). The blank point (50, 150) lies below the picture, left of the labels
  // and above the button.
  const QPoint corner = box->Client()->mapTo(box.get(), QPoint(1, 1));
  const QPoint blank = box->Client()->mapTo(box.get(), QPoint(50, 150));
  EXPECT_EQ(shown.pixel(corner), shown.pixel(blank));
  EXPECT_NE(shown.pixel(box->Client()->mapTo(box.get(), QPoint(48, 48))), shown.pixel(blank));
}

TEST_F(AboutBoxTest, VersionLabelShowsTheProgramFilesVersion) {
  testing::InstallTempFolder folder;
  testing::WriteWholeFile(folder / "empty", "");
  // A file without content and a path that doesn't exist fail in different ways but must give the
  // same label.
  const struct {
    const char* name;
    std::filesystem::path program;
    QString label;
  } cases[] = {
      {"built_program", testing::BinDir() / "Zentrova", QStringLiteral(ZENTROVA_TEST_VERSION)},
      {"empty_file", folder / "empty", kVersionError},
      {"missing_file", folder / "missing", kVersionError},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Make(true, {}, c.program)->LabelVersion()->text(), QStringLiteral("Version ") + c.label)
        << c.name;
    EXPECT_EQ(Make(false, {}, c.program)->LabelVersion()->text(), QStringLiteral("Версия ") + c.label)
        << c.name;
  }
  // By default the box reads the running program's own file: this test program carries no version.
  TFormAbout own;
  // Built without Make, so no texts were applied: the English prefix is what a new box starts
  // with.
  EXPECT_EQ(own.LabelVersion()->text(), QStringLiteral("Version ") + kVersionError);
}

TEST_F(AboutBoxTest, LinkOpensTheSiteInTheBoxsLanguage) {
  const QString site = QString::fromUtf8(kWebAddress.data(), static_cast<qsizetype>(kWebAddress.size()));
  // The English page is a path added to the address, while the Russian site is the address itself.
  // A missing closing slash is supplied before the path is added.
  const struct {
    const char* name;
    bool english;
    std::string web_address;
    QString opened;
  } cases[] = {
      {"built_address_english", true, "", site + QStringLiteral("english/index.html")},
      {"built_address_russian", false, "", site},
      {"other_site_english", true, "https://maker.example/site/",
       QStringLiteral("https://maker.example/site/english/index.html")},
      {"address_without_closing_slash", true, "https://maker.example/site",
       QStringLiteral("https://maker.example/site/english/index.html")},
  };
  for (const auto& c : cases) {
    // Without this the second round would find two addresses and fail the size check.
    opened.clear();
    const auto box = Make(c.english, c.web_address);
    box->show();
    // A point near the left edge stays inside the link whatever width its address gives it.
    QTest::mouseClick(box->LinkLabelZentrova(), Qt::LeftButton, {}, QPoint(5, 10));
    ASSERT_EQ(opened.size(), 1u) << c.name;
    EXPECT_EQ(opened[0].toString(), c.opened) << c.name;
    EXPECT_TRUE(box->isVisible()) << c.name;  // the link does not close the box
  }
  // The link shows the address, and a switch of language changes where it leads.
  const auto box = Make(true);
  // The label leaves out the scheme and any closing slashes, though the full address is what gets
  // opened.
  QString shown = site;
  shown.remove(QRegularExpression(QStringLiteral("^[a-z]+://")));
  shown.remove(QRegularExpression(QStringLiteral("/+$")));
  EXPECT_EQ(box->LinkLabelZentrova()->text(), shown);
  box->ApplyTexts(TextsFor(false));
  EXPECT_EQ(box->LinkAddress().toString(), site);
  // An address of another kind is never handed to the desktop.
  opened.clear();
  Make(true, "file:///etc/")->LinkLabelZentrovaClick();
  EXPECT_TRUE(opened.empty());
}

TEST_F(AboutBoxTest, LongAddressWidensTheLinkUpToTheEdge) {
  const auto box = Make(true, "https://a-very-long-host-name.of-the-maker.example.org/with/a/long/path/");
  // The widest the link can be: from its left edge at 115 to the client's edge at 370, against 156
  // for the built-in address.
  EXPECT_EQ(box->LinkLabelZentrova()->width(), 255);
  const QFontMetrics metrics(box->LinkLabelZentrova()->font());
  EXPECT_LE(metrics.horizontalAdvance(box->LinkLabelZentrova()->text()), 255);
  EXPECT_TRUE(box->LinkLabelZentrova()->text().contains(QChar(0x2026)));  // shortened in the middle
}

TEST_F(AboutBoxTest, FourWaysToClose) {
  // Seven cases cover the button, a click on the box's surface, Escape and Enter. Keys go to a
  // child as well as to the box, since a focused control must not swallow them.
  const struct {
    const char* name;
    std::function<void(TFormAbout&)> act;
  } cases[] = {
      {"ok_button", [](TFormAbout& b) { QTest::mouseClick(b.BitBtnOk(), Qt::LeftButton); }},
      {"background_click",
       [](TFormAbout& b) { QTest::mouseClick(b.Client(), Qt::LeftButton, {}, QPoint(50, 150)); }},
      {"click_on_a_label",
       [](TFormAbout& b) { QTest::mouseClick(b.LabelWare(), Qt::LeftButton, {}, QPoint(3, 3)); }},
      {"escape_on_the_button", [](TFormAbout& b) { QTest::keyClick(b.BitBtnOk(), Qt::Key_Escape); }},
      {"enter_on_the_button", [](TFormAbout& b) { QTest::keyClick(b.BitBtnOk(), Qt::Key_Return); }},
      {"keypad_enter_on_the_box", [](TFormAbout& b) { QTest::keyClick(&b, Qt::Key_Enter); }},
      {"escape_on_the_link", [](TFormAbout& b) { QTest::keyClick(b.LinkLabelZentrova(), Qt::Key_Escape); }},
  };
  for (const auto& c : cases) {
    const auto box = Make(true);
    box->show();
    // Without this check a box that never appeared would pass the test for having closed.
    ASSERT_TRUE(box->isVisible()) << c.name;
    c.act(*box);
    EXPECT_FALSE(box->isVisible()) << c.name;
    // Matters most for Escape on the link, which must close the box without following the address.
    EXPECT_TRUE(opened.empty()) << c.name;
  }
}

TEST_F(AboutBoxTest, F1AsksForTheBoxsHelpKeywordAndKeepsItOpen) {
  for (const bool english : {true, false}) {
    help.clear();
    const auto box = Make(english);
    box->show();
    // One press on a child and one on the box must give exactly two requests, so a key passed up
    // from the button may not be counted twice.
    QTest::keyClick(box->BitBtnOk(), Qt::Key_F1);
    QTest::keyClick(box.get(), Qt::Key_F1);
    EXPECT_EQ(help,
              std::vector<QString>(2, english ? QStringLiteral("Description") : QStringLiteral("Описание")));
    EXPECT_TRUE(box->isVisible());
  }
}

}  // namespace
}  // namespace zentrova::app
