#pragma once
#include <QGroupBox>
#include <QStringList>
#include <QWidget>
#include <array>

#include "settings/settings_cells.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSlider;
class QTimer;
class SettingsStore;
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
    void ServLockal();
    void LoadSpisok();
    void Pereschet_num_ur();
    void PologSwitch();
    void DejstvSwitch();
    void Rectangle21MouseUp(int x);
    void ServerConekt();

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

    // "Прочее".
    QGroupBox* Rct_prochee;
    QCheckBox* sCheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox7;
    QCheckBox* CheckBox5;

    // Bell schemes.
    QGroupBox* sGroupBox5;
    QCheckBox* CheckBox6;
    QListWidget* sListView2;
    QGroupBox* sGroupBox6; // the editor
    std::array<QLabel*, 10> labnom{}; // row numbers of the editor

    // Hidden helpers.
    QLabel* Label1;    // today's weekday number
    QLabel* sLabelFX1; // "сегодня ..."
    QStringList Memo1; // music files
    QStringList Memo2; // lesson start voice files
    QStringList Memo3; // break voice files
    QStringList Memo4; // end of lessons voice files
    QTimer* Timer1;    // server channel poll
    QTimer* Timer2;    // server refresh

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGeneralArea();
    void buildOtherArea();
    void buildSchemeArea();
    void connectHandlers();
    void loadCapacities();
    void showEmptyList();
    void putSchemeInForce(const QString& name);
    int readCapacity(SettingCell cell);
    void storeOnOff(QCheckBox* box, SettingCell cell);
    void applySoundChoice(QRadioButton* random, QRadioButton* selected, QComboBox* combo, SettingCell randomCell,
                          SettingCell indexCell);

    SettingsStore* store_;
};

extern TForm3* Form3;
