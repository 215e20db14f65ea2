// The main window for the AT-SPI test (atspi_test.py): the program's own window at a fixed moment in one
// language, in a process of its own (the bridge serves one application per process), and a file listing
// what the window paints and where Tab goes, written by the window's own widgets, for the AT-SPI client
// to compare the accessible tree with.
//
//   app_atspi_host en|ru YYYY-MM-DDTHH:MM FOLDER DUMP
//
// FOLDER receives the program's content database (from ZENTROVA_BIN_DIR) and its settings. DUMP is
// written once the window shows (first to DUMP.part, then renamed); the process then runs until the
// window closes or it is ended.
#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/startup.h"
#include "app/view/list_geometry.h"
#include "app/view/list_grid.h"
#include "app/view/list_rows.h"
#include "model/moment.h"
#include "tests/support/app_support.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/test_desktop.h"

namespace {

using zentrova::app::TFormZentrova;
using zentrova::testing::Controls;
using zentrova::testing::Probe;

// The rows a list paints, without its empty ones, as they read on the screen: {"text", "title"}, a title
// row (a type's title, or a point's percent) being read together with what belongs to it.
QJsonArray PaintedRows(const zentrova::view::ListGrid& grid) {
  QJsonArray rows;
  for (int row = 0; row < grid.Rows().Count(); ++row) {
    const QString text = zentrova::view::DisplayText(grid.Rows().Text(row));
    if (text.isEmpty()) continue;
    rows.append(QJsonObject{{"text", text}, {"title", zentrova::view::ListRows::IsTitleRow(row)}});
  }
  return rows;
}

// The accessible names of the window's controls in Tab order, from the first one on.
QJsonArray TabOrder(TFormZentrova& w) {
  QJsonArray names;
  QWidget* first = nullptr;
  for (QWidget* next = w.nextInFocusChain(); next && next != first; next = next->nextInFocusChain()) {
    if (next == &w) continue;
    if (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled()) continue;
    if (!first) first = next;
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(next);
    names.append(read ? read->text(QAccessible::Name) : QString());
  }
  return names;
}

QJsonObject Dump(TFormZentrova& w) {
  auto probe = Probe(w);
  QJsonObject dump;
  QJsonArray types;
  for (int k = 0; k < 7; ++k) {
    const auto& type = probe.Memories()[static_cast<std::size_t>(k)];
    types.append(QJsonObject{{"title", type.STitle}, {"percent", type.BPercent}});
  }
  dump["types"] = types;
  dump["advice_rows"] = PaintedRows(*Controls(w).HintPanelView()->Grid());
  dump["favourable"] = Controls(w).PointPanelView()->Caption();
  dump["chosen"] = probe.ChosenType();
  // What the points list paints with each type chosen; the first choice is put back.
  const int chosen = probe.ChosenType();
  QJsonArray points;
  for (int k = 0; k < 7; ++k) {
    Controls(w).PaintBox(k)->Press();
    points.append(PaintedRows(*Controls(w).PointPanelView()->Grid()));
  }
  Controls(w).PaintBox(chosen)->Press();
  dump["point_rows"] = points;
  dump["tab_order"] = TabOrder(w);
  return dump;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: app_atspi_host en|ru YYYY-MM-DDTHH:MM FOLDER DUMP\n");
    return 64;
  }
  const bool english = std::string(argv[1]) == "en";
  const QDateTime at = QDateTime::fromString(QString::fromUtf8(argv[2]), Qt::ISODate);
  const auto moment = zentrova::model::Moment::FromFields(
      at.date().year(), at.date().month(), at.date().day(), at.time().hour(), at.time().minute());
  if (!at.isValid() || !moment) {
    std::fprintf(stderr, "app_atspi_host: %s is no moment\n", argv[2]);
    return 64;
  }
  const std::filesystem::path folder = argv[3];
  const QString dump_path = QString::fromUtf8(argv[4]);
  zentrova::testing::EnsureApplication();
  std::filesystem::copy_file(zentrova::testing::BinDir() / "Zentrova.dat", folder / "Zentrova.dat",
                             std::filesystem::copy_options::overwrite_existing);
  const zentrova::testing::FixedClock clock(*moment);
  zentrova::testing::RecordingBoxes boxes;
  zentrova::testing::TestDesktop desktop;
  desktop.russian = !english;
  zentrova::app::ZentrovaProgram program(zentrova::app::ProgramDeps{
      .clock = &clock, .messages = &boxes, .desktop = &desktop, .program_path = folder / "Zentrova"});
  if (!program.Create()) return 1;
  TFormZentrova& w = *program.MainWindow();
  w.show();
  // Generous: a loaded machine, or an accessibility bus that answers Qt's first calls late, is slow, not
  // wrong.
  if (!QTest::qWaitForWindowExposed(&w, 150'000)) {
    std::fputs("the window was not exposed within 150 s\n", stderr);
    return 3;
  }
  QFile file(dump_path + QStringLiteral(".part"));
  if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(Dump(w)).toJson()) < 0) return 1;
  file.close();
  if (!QFile::rename(file.fileName(), dump_path)) return 1;
  return QApplication::exec();
}
