#pragma once
// The time since this process started, for the start-up benches: the process's start time from /proc
// (clock-tick resolution) against the boot-time clock. Linux only.

#include <unistd.h>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <ctime>

namespace zentrova::bench {

// Milliseconds since this process started; -1 when /proc cannot be read.
inline double MsSinceProcessStart() {
  QFile stat(QStringLiteral("/proc/self/stat"));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  const double start_ticks = fields.value(19).toDouble();  // field 22 of the whole line
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 -
          start_ticks / static_cast<double>(sysconf(_SC_CLK_TCK))) *
         1000.0;
}

}  // namespace zentrova::bench
