#include "app/shared_state.h"

QString adr;
QString avtozagr;
Zvon zvon;
std::array<std::array<QString, kFieldsPerLesson>, kLessons> shema;
QString zakonch1, zakonch2, zakonch3, zakonch4;
std::array<std::array<QComboBox*, 6>, kLessons> comb{};
std::array<QRadioButton*, kWeekdays> denradbut{};
std::array<QLabel*, kWeekdays> denradlab{};
int shem_num = 0;
int mus_pl2_num = 0;
int mus_pl2_kol = 0;
int mus_peremen = 0;
int combo_vibor = 0;
QString dir_spis;
int Switch = 0;
QString ip_serv, port_serv;
QString port_HTTP, login_HTTP, pas_HTTP;
int nul_ur = 0;
int start_prog = 0;
int star_status = 0;
int stop_obnov_spis = 0;
int dat_vibor = 0;
int klass = 0, max_ur = 0;
QString tek_spis;
QSystemTrayIcon* TrayIcon = nullptr;
QMenu* PopupVCL = nullptr;
std::array<QAction*, 3> mas_popup_men{};
bool IsMenuOpen = false;

QString schemeFolder() { return adr + u'/' + dir_spis; }

QString schemeFilePath(const QString& name) { return schemeFolder() + u'/' + name + u".ini"; }

void resetSharedState()
{
    adr.clear();
    avtozagr.clear();
    zvon = {};
    shema = {};
    zakonch1.clear();
    zakonch2.clear();
    zakonch3.clear();
    zakonch4.clear();
    comb = {};
    denradbut = {};
    denradlab = {};
    shem_num = mus_pl2_num = mus_pl2_kol = mus_peremen = combo_vibor = 0;
    dir_spis.clear();
    Switch = nul_ur = start_prog = star_status = stop_obnov_spis = dat_vibor = klass = max_ur = 0;
    ip_serv.clear();
    port_serv.clear();
    port_HTTP.clear();
    login_HTTP.clear();
    pas_HTTP.clear();
    tek_spis.clear();
    TrayIcon = nullptr;
    PopupVCL = nullptr;
    mas_popup_men = {};
    IsMenuOpen = false;
}
