/*
 * Each note starts as its journal line, and the user's message is that same line with advice on
 * what to do appended, so the two texts agree. Only the missing-device note carries a value, the
 * device's name.
 */
#include "bells/sound_output_notes.h"

#include <QStringBuilder>

SoundOutputNote outputMissingNote(const QString& device)
{
    const QString what =
        QStringLiteral("Устройство вывода «%1» не найдено, звонок прозвучал на устройстве по умолчанию").arg(device);
    return {what, what % QStringLiteral(". Подключите устройство или выберите другое в настройках "
                                        "в поле «Устройство вывода».")};
}

SoundOutputNote outputMutedNote()
{
    const QString what = QStringLiteral("Звук устройства вывода выключен, звонок прозвучал неслышно");
    return {what, what % QStringLiteral(". Включите звук устройства или задайте в настройках "
                                        "громкость «Не тише … %»: на время звонка звук будет включаться.")};
}
