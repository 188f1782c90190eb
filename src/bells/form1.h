#pragma once
#include "bells/lesson_status.h"

#include "ui/clickable_image.h"
#include "ui/media_player.h"

#include <QLabel>
#include <QWidget>

class QTimer;
class SecondTimer;
enum class AnnouncementMoment;

// The status window: a thin borderless strip over the bottom edge of the desktop that shows the
// scheme in force and where the school day stands.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The status tick: computes the status, shows it, announces changes.
    void Soob();
    // Puts the scheme `im` of the current source in force.
    void LoadFile(const QString& im);
    void Image1Click();
    void Image2Click();
    static QString DenNed(int i);

    // The announcements and break music.
    void announceLessonStart();
    void announceBreak();
    void announceEndOfLessons();
    void stopBreakMusic();
    void Timer1Timer();

    // Text colour of the strip: white or near-black; shows the matching arrow pair.
    void applyTextColour(bool white);
    void hideArrows();

    QLabel* Label1;
    ClickableImage* Image1; // white, left
    ClickableImage* Image2; // white, right
    ClickableImage* Image3; // black, left
    ClickableImage* Image4; // black, right
    QTimer* Timer1;         // break music
    SecondTimer* Timer2;    // status tick
    MediaPlayer* MediaPlayer1 = createMediaPlayer(this); // announcements
    MediaPlayer* MediaPlayer2 = makeMusicPlayer();       // break music

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void announce(AnnouncementMoment moment);
    MediaPlayer* makeMusicPlayer();
    void musicTrackEnded();
    void musicTrackFailed();
    void showStatus(const QString& text);
    void applyShowRule();
    void nextSchemeInTurn();
    QString schemeName() const;
    int schemeCount() const;
};

extern TForm1* Form1;
