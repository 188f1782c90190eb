// Announcements at the status changes and the break music.
#include "app/shared_state.h"
#include "bells/announcement_choice.h"
#include "bells/form1.h"
#include "settings/form3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTimer>

namespace {
// While a track plays the music tick only has to notice the option switched off or a track that
// could not be played; the end of a track comes from the player itself.
constexpr int kMusicWatchMs = 1000;

double volumeOf(const QSlider* bar)
{
    return bar->value() / 100.0;
}

SoundGroupChoice groupChoice(const QRadioButton* random, const QComboBox* combo, const QStringList& files)
{
    return {random->isChecked(), combo->currentIndex() >= 0 ? combo->currentText() : QString(), files};
}

AnnouncementOptions announcementOptions(int schemeCount)
{
    AnnouncementOptions options;
    options.voice = Form3->sRadioButton3->isChecked();
    options.groups = {groupChoice(Form3->RadioButton2, Form3->ComboBox1, Form3->Memo2),
                      groupChoice(Form3->RadioButton4, Form3->ComboBox2, Form3->Memo3),
                      groupChoice(Form3->RadioButton6, Form3->ComboBox3, Form3->Memo4)};
    options.breakInsteadOfEnd = Form3->CheckBox7->isChecked();
    options.schemeNumber = shem_num;
    options.schemeCount = schemeCount;
    return options;
}
} // namespace

void TForm1::announceLessonStart()
{
    announce(AnnouncementMoment::LessonStart);
}

void TForm1::announceBreak()
{
    announce(AnnouncementMoment::Break);
}

void TForm1::announceEndOfLessons()
{
    announce(AnnouncementMoment::EndOfLessons);
}

void TForm1::announce(AnnouncementMoment moment)
{
    // The global generator is seeded by the system, so every run draws a different sequence.
    const QString file =
        announcementFile(moment, announcementOptions(schemeCount()), adr, *QRandomGenerator::global());
    if (file.isEmpty())
        return;
    MediaPlayer1->setFile(file);
    MediaPlayer1->setVolume(volumeOf(Form3->TrackBar1));
    MediaPlayer1->play();
}

MediaPlayer* TForm1::makeMusicPlayer()
{
    MediaPlayer* player = createMediaPlayer(this);
    connect(player, &MediaPlayer::endOfMedia, this, &TForm1::musicTrackEnded);
    connect(player, &MediaPlayer::failed, this, &TForm1::musicTrackFailed);
    return player;
}

void TForm1::stopBreakMusic()
{
    if (Timer1->isActive())
        Timer1->stop();
    MediaPlayer2->stop();
}

void TForm1::Timer1Timer()
{
    if (mus_pl2_kol > 0 && mus_peremen == 1) {
        mus_pl2_num = mus_pl2_num + 1 > mus_pl2_kol - 1 ? 0 : mus_pl2_num + 1;
        mus_peremen = 2;
        MediaPlayer2->setFile(Form3->Memo1.value(mus_pl2_num));
        MediaPlayer2->setVolume(volumeOf(Form3->TrackBar2));
        MediaPlayer2->play();
        Timer1->setInterval(kMusicWatchMs);
    }
    if (!Form3->CheckBox3->isChecked()) {
        MediaPlayer2->stop();
        Timer1->stop();
    }
}

void TForm1::musicTrackEnded()
{
    if (mus_peremen != 2)
        return;
    mus_peremen = 1;
    // The next track follows at once, not at the next watch tick.
    if (Timer1->isActive())
        Timer1Timer();
}

void TForm1::musicTrackFailed()
{
    // The next music tick goes on with the following track.
    if (mus_peremen == 2)
        mus_peremen = 1;
}
