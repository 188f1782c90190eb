// The scheme editor: the time grid of one weekday of the scheme selected in the list.
#include "app/shared_state.h"
#include "settings/form3.h"

#include <QLabel>

void TForm3::Pereschet_num_ur()
{
    for (int i = 0; i < kLessons; ++i)
        if (labnom[i])
            labnom[i]->setText(QString::number(i + 1 - nul_ur));
}
