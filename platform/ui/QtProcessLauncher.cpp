#include "QtProcessLauncher.h"

#include <signal.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <cerrno>

namespace px {

int64_t QtProcessLauncher::start_detached(const std::string& program) {
  if (program.empty()) return 0;
  qint64 pid = 0;
  if (!QProcess::startDetached(QString::fromStdString(program), {}, QString(), &pid)) return 0;
  return pid > 0 ? pid : 0;
}

bool QtProcessLauncher::running(int64_t pid) const {
  if (pid <= 0 || pid > INT32_MAX) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
  // A process that has ended but is not yet reaped still has its id: its
  // state in /proc reads "Z" (zombie) or "X" (dead).
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.readAll();
  const qsizetype close = line.lastIndexOf(')');
  if (close < 0 || close + 2 >= line.size()) return true;
  const char state = line.at(close + 2);
  return state != 'Z' && state != 'X';
}

}  // namespace px
