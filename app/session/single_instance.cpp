/*
 * Ties the platform's instance channel to the Qt event loop. A claim that comes out first puts a
 * notifier on the channel's wait handle, and its activation leads to Answer, which deals with the
 * callers and then runs the show callback. ClaimProgramInstance creates and claims in one step, so
 * the callback can only be set afterwards.
 */
#include "app/session/single_instance.h"

#include <QtGlobal>
#include <cstdio>
#ifdef Q_OS_WIN
#include <QWinEventNotifier>
#else
#include <QSocketNotifier>
#endif

namespace zentrova::app {

SingleInstance::SingleInstance(std::unique_ptr<platform::InstanceChannel> channel, QObject* parent)
    : QObject(parent), channel_(std::move(channel)) {}

SingleInstance::~SingleInstance() = default;

platform::InstanceChannel::Claim SingleInstance::ClaimInstance() {
  const platform::InstanceChannel::Claim claim = channel_->ClaimInstance();
  const std::intptr_t handle = channel_->WaitHandle();
  // Only the first instance listens, and a handle of -1 leaves nothing to watch; the claim is
  // returned either way.
  if (claim != platform::InstanceChannel::Claim::kFirst || handle == -1) return claim;
#ifdef Q_OS_WIN
  const auto* notifier = new QWinEventNotifier(reinterpret_cast<Qt::HANDLE>(handle), this);
  connect(notifier, &QWinEventNotifier::activated, this, &SingleInstance::Answer);
#else
  const auto* notifier = new QSocketNotifier(static_cast<qintptr>(handle), QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::Answer);
#endif
  return claim;
}

void SingleInstance::Answer() {
  // AnswerCallers stands first so that it runs even while no callback is set.
  if (channel_->AnswerCallers() && show_) show_();
}

std::unique_ptr<SingleInstance> ClaimProgramInstance() {
  const std::filesystem::path place = platform::UserInstancePlace();
  // Said where a session's log keeps it: this start may run beside another one on the same settings.
  if (place.empty())
    std::fprintf(stderr,
                 "Zentrova: no folder of this user's alone for the one-instance check (runtime, temporary "
                 "or cache folder); this start runs without it.\n");
  auto instance = std::make_unique<SingleInstance>(platform::MakeInstanceChannel(place));
  if (instance->ClaimInstance() == platform::InstanceChannel::Claim::kOtherShown) return nullptr;
  return instance;
}

}  // namespace zentrova::app
