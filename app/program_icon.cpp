#include "app/program_icon.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace zentrova::app {

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : kProgramIconSizes) {
    icon.addFile(QStringLiteral(":/icons/zentrova-%1.png").arg(size), QSize(size, size));
  }
  // Qt scales the largest picture up otherwise, which blurs it.
  QImageReader scalable(QStringLiteral(":/icons/zentrova.svg"));
  scalable.setScaledSize(QSize(kProgramIconLargeSize, kProgramIconLargeSize));
  const QImage large = scalable.read();
  if (!large.isNull()) icon.addPixmap(QPixmap::fromImage(large));
  return icon;
}

}  // namespace zentrova::app
