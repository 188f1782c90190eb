// A program that plays one bell through the real player, as the program does, and then waits to be
// killed: the sound tests end it in the middle of the bell, as a crash would.
//
//   bell_probe FILE DEVICE   writes "playing" on a line of its own once the bell sounds
#include "ui/media_player.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList words = app.arguments();
    if (words.size() != 3)
        return 2;
    MediaPlayer* player = createMediaPlayer(&app);
    QObject::connect(player, &MediaPlayer::soundStarted, &app, [] {
        std::puts("playing");
        std::fflush(stdout);
    });
    player->setFile(words[1]);
    player->setOutput({words[2], 0, SoundRole::Event, 20});
    player->play();
    return app.exec();
}
