#pragma once
// The program-wide state shared by the windows, under the names every part of the program uses.
#include "bells/scheme_file.h"

#include <QString>
#include <array>

class QComboBox;
class QRadioButton;
class QLabel;
class QSystemTrayIcon;
class QMenu;
class QAction;

inline constexpr int kFieldsPerLesson = 6 * kWeekdays;

extern QString adr;      // program folder, the working folder at start
extern QString avtozagr; // the user's autostart folder
extern Zvon zvon;        // the scheme in force
extern std::array<std::array<QString, kFieldsPerLesson>, kLessons> shema; // the scheme in the editor
extern QString zakonch1, zakonch2, zakonch3, zakonch4;
extern std::array<std::array<QComboBox*, 6>, kLessons> comb; // the editor's time grid
extern std::array<QRadioButton*, kWeekdays> denradbut;
extern std::array<QLabel*, kWeekdays> denradlab;
extern int shem_num;    // 1-based position of the scheme in force in the list
extern int mus_pl2_num; // music track played last, -1 before the first
extern int mus_pl2_kol; // number of music tracks
extern int mus_peremen; // 1 = start the next track at the next music tick, 2 = a track plays
extern int combo_vibor; // 0 while the program itself changes a combo box
extern QString dir_spis; // "local" or "server"
extern int Switch;       // 0 = server, 1 = local
extern QString ip_serv, port_serv;
extern QString port_HTTP, login_HTTP, pas_HTTP; // from the server; never stored
extern int nul_ur;          // 1 when the first lesson is numbered 0
extern int start_prog;      // 1 = adopt the next status silently
extern int star_status;     // the status last seen
extern int stop_obnov_spis; // 1 while a bell is less than two minutes away
extern int dat_vibor;       // 0 while the program sets the timetable date itself
extern int klass, max_ur;   // timetable grid capacity
extern QString tek_spis;    // the scheme to select after the next list reload
extern QSystemTrayIcon* TrayIcon;
extern QMenu* PopupVCL;
extern std::array<QAction*, 3> mas_popup_men;
extern bool IsMenuOpen;

// The folder of the current scheme source, and a scheme's file in it.
QString schemeFolder();
QString schemeFilePath(const QString& name);

// Back to the values at process start; for tests.
void resetSharedState();
