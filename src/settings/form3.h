#pragma once
#include <QGroupBox>
#include <QStringList>
#include <QWidget>
#include <array>

#include "schemes/scheme_grid.h"
#include "settings/settings_cells.h"
#include "ui/media_player.h"

class ClickableImage;
class QAction;
class QCheckBox;
class QFrame;
class QMenu;
class QPushButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;
class QRadioButton;
class QSlider;
class SettingsStore;
class SoundOutputBox;
class ToggleSwitch;

// The settings window: general options, sound options and the bell schemes with their editor.
// Its controls are the live option values that the rest of the program reads.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // Settings store.
    QString SchitDan(const QString& pole, const QString& tbl, const QString& id);
    // False when the value could not be stored; the user has then been told why.
    bool ZapisDan(const QString& tbl, const QString& stlb, const QString& dan, const QString& id);
    QString readCell(SettingCell cell);
    bool writeCell(SettingCell cell, const QString& value);

    void LoadSetting();
    // While another program holds the settings file locked, the options are the template's; this
    // timer looks for the lock to go and then loads the stored options.
    QTimer* settingsLockTimer;
    // Closing the window stores the server address and puts the selected scheme in force.
    void FormClose();
    void ServLockal();
    // Reads the scheme list of the current source anew (the bells take it over) and shows it.
    void LoadSpisok();
    // Shows the list the bells run from, with the scheme in force selected and in the editor.
    void showSchemeList();
    // The scheme in force is shown in bold in the list, whichever scheme is selected to edit.
    void markSchemeInForce();
    // The options the bells follow, taken from the controls; runs whenever one of them changes.
    void syncBellOptions();
    void Pereschet_num_ur();
    void PologSwitch();
    void DejstvSwitch();
    void Rectangle21MouseUp(int x);

    // Window forms: shows the window in full (skrit 0) or as the bells-only form (skrit 1).
    void LoadOknoNastrojki(int skrit);


    // Option handlers.
    void CheckBox1Change();
    void CheckBox2Change();
    void CheckBox3Change();
    void CheckBox4Change();
    void CheckBox6Change();
    void CheckBox7Change();
    void sCheckBox1Change();
    void sRadioButton1Click();
    void sRadioButton2Click();
    void TrackBar1Change();
    void TrackBar2Change();
    void sRadioButton3Click();
    void sRadioButton4Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox3Change();
    // The preview of Image5, Image6 and Image7: plays the file selected beside the clicked image.
    void Image5Click(const ClickableImage* image);
    void TrackBar3Change();

    // General settings ("Настройки").
    QGroupBox* sGroupBox2;
    QGroupBox* sGroupBox3; // "Сервер"
    QLineEdit* sEdit2;     // address
    QLineEdit* sEdit3;     // port
    QGroupBox* sGroupBox4; // voice or bell
    QRadioButton* sRadioButton3;
    QRadioButton* sRadioButton4;
    QGroupBox* sGroupBox1; // text colour
    QRadioButton* sRadioButton1;
    QRadioButton* sRadioButton2;
    QGroupBox* GroupBox1;  // scheme source
    ToggleSwitch* Rectangle21; // server (knob left) or local (knob right)
    QGroupBox* GroupBox2;  // volumes
    QSlider* TrackBar1;
    QSlider* TrackBar2;
    QLabel* Label14;
    QLabel* Label15;
    QGroupBox* Rectangle25; // column width
    QSlider* TrackBar3;
    QGroupBox* GroupBox3; // sounds
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QCheckBox* CheckBox1;
    ClickableImage* Image5 = nullptr; // previews of the three sound groups
    ClickableImage* Image6 = nullptr;
    ClickableImage* Image7 = nullptr;
    MediaPlayer* MediaPlayer1 = createMediaPlayer(this); // the preview player

    // "Прочее".
    QGroupBox* Rct_prochee;
    SoundOutputBox* soundOutput; // "Вывод звука", under "Прочее"
    QCheckBox* sCheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox7;
    QCheckBox* CheckBox5;
    // Shown where the desktop has no tray, whose menu holds these two.
    QPushButton* ButtonAbout;
    QPushButton* ButtonExit;

    // Scheme list.
    bool SaveSpisokLocal();
    void Image4Click();      // add
    void E1Click();          // delete
    void MenuItem8Click(int tag); // move up (-1) or down (1)
    void ListView2Click();
    QString Dial(const QString& s);
    void answerDialog(const QString& answer); // "Да" or "Нет"
    void ComboEnabl();
    // Adding, deleting, reordering and saving exist for the local schemes only.
    void enableLocalTools(bool local);

    // Scheme editor.
    void LoadShema(const QString& name);
    bool CreateNewShema(const QString& name);
    void LoadDen(int day);
    void DenClick(int day);
    void MenuItem1Click(int sourceDay);
    void Image8Click();
    void sCombChange();
    void Rectangle9Click(); // save
    void Image9Click();     // copy the day's table

    QGroupBox* sGroupBox5;
    QCheckBox* CheckBox6;
    QListWidget* sListView2;
    QLineEdit* sEdit6;   // name of a new scheme
    ClickableImage* Image4; // "Добавить"
    QMenu* PopupMenu3;   // list context menu
    QAction* E1;         // "Удалить"
    QAction* MenuItem8;  // "↑ выше"
    QAction* MenuItem9;  // "↓ ниже"
    QGroupBox* sGroupBox6; // the editor
    QWidget* Rectangle16;  // header band of the grid
    std::array<QLabel*, 10> labnom{}; // row numbers of the editor
    ClickableImage* Image8; // copy another day
    QMenu* PopupMenu4;
    ClickableImage* Image9; // copy to the clipboard
    QPushButton* Rectangle9; // "Сохранить"
    QFrame* Rct_soobDlg;     // the in-window question
    QLabel* LabelSoob1;
    QPushButton* ButtonSoob1; // "Да"
    QPushButton* ButtonSoob2; // "Нет"
    QString resDial;
    QString shownScheme; // the scheme whose file the editor shows and saves into

    // Hidden helpers.
    QLabel* Label1;    // today's weekday number
    QLabel* sLabelFX1; // "сегодня ..."

signals:
    // The side panel was switched on or off.
    void sidePanelChosen(bool on);
    // The timetable's column width was chosen and stored.
    void columnWidthChosen(int width);
    void dialogAnswered();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool shownBefore_ = false;
    DayGrid grid_; // the values of the shown day, which the boxes show once they are made
    QWidget* page_; // what the window shows, scrolling when the screen cannot hold the window
    void buildGeneralArea();
    void buildOtherArea();
    void buildSchemeArea();
    void connectHandlers();
    void connectBellOptions();
    void setUpSoundOptions();
    void loadCapacities();
    void showEmptyList();
    void buildEditor();
    void buildDialog();
    int shownDay() const;
    DayGrid shownGrid() const;
    void showGrid(const DayGrid& grid);
    void buildGridBoxes();
    void storeShownDay();
    void blankAllBoxes();
    void reloadAfterChange(int row);
    void putSchemeInForce(const QString& name);
    // Selects the named scheme in the list, shows it in the editor and puts it in force.
    void selectRunningScheme(const QString& name);
    int readCapacity(SettingCell cell);
    void storeOnOff(QCheckBox* box, SettingCell cell);
    void applySoundChoice(QRadioButton* random, QRadioButton* selected, QComboBox* combo, SettingCell randomCell,
                          SettingCell indexCell);

    void watchSettingsLock();

    SettingsStore* store_;
    // LoadSetting is showing the stored options: what the handlers write then is no change of the user's.
    bool loadingSettings_ = false;
};

extern TForm3* Form3;
