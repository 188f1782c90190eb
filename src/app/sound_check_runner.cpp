/*
 * Turns a burst of requests into one check of the bells' sound files and output device. A one-shot
 * timer leads to run(), which hands the file paths to the checker; the checker's signal leads to
 * report(), which adds the state of the output. The summary goes out after each report, but the
 * journal and the user get a finding only when it is the first or differs from the last.
 */
#include "app/sound_check_runner.h"

#include "ui/user_message.h"
#include "bells/bell_journal.h"
#include "bells/bell_options.h"
#include "bells/sound_check.h"
#include "ui/clock.h"
#include "ui/sound_module.h"
#include "ui/sound_file_check.h"

namespace {
constexpr int kBurstMs = 1000;
}

SoundCheckRunner::SoundCheckRunner(QString programFolder, std::function<BellOptions()> options, QObject* parent)
    : QObject(parent), folder_(std::move(programFolder)), options_(std::move(options)),
      check_(createSoundFileCheck(this)), outputs_(createOutputDevices())
{
    // The outputs are known by the time the files are: the list is asked for at once.
    if (outputs_)
        outputs_->setParent(this);
    soon_.setSingleShot(true);
    soon_.setInterval(kBurstMs);
    connect(&soon_, &QTimer::timeout, this, &SoundCheckRunner::run);
    if (check_)
        connect(check_, &SoundFileCheck::checked, this, &SoundCheckRunner::report);
}

void SoundCheckRunner::runSoon()
{
    // Starting a running timer begins its interval anew: calls at 0, 400 and 900 ms give one check
    // at 1900 ms.
    soon_.start();
}

void SoundCheckRunner::run()
{
    // Without the sound module no bell sounds either, which the bell itself reports.
    if (check_)
        check_->check(filesTheBellsMayPlay(options_(), folder_));
}

void SoundCheckRunner::report(const QList<SoundFileProblem>& problems)
{
    const BellOptions options = options_();
    const SoundCheckFinding finding{
        problems, outputProblem(options.outputDevice, options.volumeFloor, outputs_ ? outputs_->list() : QList<OutputDevice>())};
    emit summaryChanged(soundCheckSummary(finding));
    // The flag lets the first finding through even when it equals the default-made lastFinding_,
    // so a first result without problems still reaches the journal step.
    if (checkedBefore_ && finding == lastFinding_)
        return;
    checkedBefore_ = true;
    lastFinding_ = finding;
    BellJournal journal(folder_ + u"/journal");
    for (const QString& line : soundCheckLines(finding))
        journal.note(appClock().now(), line);
    if (!finding.isEmpty())
        tellUser(soundCheckMessage(finding));
}
