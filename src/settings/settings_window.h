#pragma once
#include <QGroupBox>
#include <QStringList>
#include <QWidget>
#include <array>

#include "schemes/scheme_grid.h"
#include "settings/settings_cells.h"
#include "timetable/grid_capacity.h"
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
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWindow(QWidget* parent = nullptr);
    ~SettingsWindow() override;

    // Settings store.
    QString readValue(const QString& column, const QString& table, const QString& id);
    // False when the value could not be stored; the user has then been told why.
    bool writeValue(const QString& table, const QString& column, const QString& value, const QString& id);
    QString readCell(SettingCell cell);
    bool writeCell(SettingCell cell, const QString& value);

    void showStoredSettings();
    // The largest timetable seen so far, as stored.
    GridCapacity gridCapacity();
    // While another program holds the settings file locked, the options are the template's; this
    // timer looks for the lock to go and then loads the stored options.
    QTimer* settingsLockTimer;
    // Closing the window stores the server address and puts the selected scheme in force.
    void applyOnClose();
    void switchSource();
    // Reads the scheme list of the current source anew (the bells take it over) and shows it.
    void reloadSchemeList();
    // Shows the list the bells run from, with the scheme in force selected and in the editor.
    void showSchemeList();
    // The scheme in force is shown in bold in the list, whichever scheme is selected to edit.
    void markSchemeInForce();
    // The options the bells follow, taken from the controls; runs whenever one of them changes.
    void syncBellOptions();
    void numberLessons();
    void placeSourceKnob();
    void applySourceSwitch();
    void sourceSwitchReleased(int x);

    // Window forms: shows the window in full (bellsOnly 0) or as the bells-only form (bellsOnly 1).
    void openAs(int bellsOnly);


    // Option handlers.
    void announcementsToggled();
    void statusWindowToggled();
    void breakMusicToggled();
    void zeroLessonToggled();
    void schemesInTurnToggled();
    void breakInsteadOfEndToggled();
    void sidePanelToggled();
    void whiteTextChosen();
    void blackTextChosen();
    void announcementVolumeChanged();
    void musicVolumeChanged();
    void voiceChosen();
    void bellChosen();
    void startSelectedChosen();
    void startRandomChosen();
    void breakSelectedChosen();
    void breakRandomChosen();
    void endSelectedChosen();
    void endRandomChosen();
    void startFileChosen();
    void breakFileChosen();
    void endFileChosen();
    // The preview of startPreview, breakPreview and endPreview: plays the file selected beside the clicked image.
    void playPreview(const ClickableImage* image);
    void columnWidthChanged();

    // General settings ("Настройки").
    QGroupBox* generalArea;
    QGroupBox* serverArea; // "Сервер"
    QLineEdit* serverAddressEdit;     // address
    QLineEdit* serverPortEdit;     // port
    QGroupBox* voiceOrBellArea; // voice or bell
    QRadioButton* voiceButton;
    QRadioButton* bellButton;
    QGroupBox* textColourArea; // text colour
    QRadioButton* whiteTextButton;
    QRadioButton* blackTextButton;
    QGroupBox* sourceArea;  // scheme source
    ToggleSwitch* sourceSwitch; // server (knob left) or local (knob right)
    QGroupBox* volumeArea;  // volumes
    QSlider* announcementVolumeSlider;
    QSlider* musicVolumeSlider;
    QLabel* announcementVolumeLabel;
    QLabel* musicVolumeLabel;
    QGroupBox* columnWidthArea; // column width
    QSlider* columnWidthSlider;
    QGroupBox* soundArea; // sounds
    QRadioButton* startSelectedButton;
    QRadioButton* startRandomButton;
    QRadioButton* breakSelectedButton;
    QRadioButton* breakRandomButton;
    QRadioButton* endSelectedButton;
    QRadioButton* endRandomButton;
    QComboBox* startFileCombo;
    QComboBox* breakFileCombo;
    QComboBox* endFileCombo;
    QCheckBox* announcementsBox;
    ClickableImage* startPreview = nullptr; // previews of the three sound groups
    ClickableImage* breakPreview = nullptr;
    ClickableImage* endPreview = nullptr;
    MediaPlayer* previewPlayer = createMediaPlayer(this); // the preview player

    // "Прочее".
    QGroupBox* otherArea;
    SoundOutputBox* soundOutput; // "Вывод звука", under "Прочее"
    QCheckBox* sidePanelBox;
    QCheckBox* statusWindowBox;
    QCheckBox* breakMusicBox;
    QCheckBox* zeroLessonBox;
    QCheckBox* breakInsteadOfEndBox;
    QCheckBox* autostartBox;
    // Shown where the desktop has no tray, whose menu holds these two.
    QPushButton* aboutButton;
    QPushButton* exitButton;

    // Scheme list.
    bool saveLocalList();
    void addScheme();      // add
    void deleteScheme();          // delete
    void moveScheme(int tag); // move up (-1) or down (1)
    void schemeSelected();
    QString ask(const QString& s);
    void answerDialog(const QString& answer); // "Да" or "Нет"
    void enableTimeBoxes();
    // Adding, deleting, reordering and saving exist for the local schemes only.
    void enableLocalTools(bool local);

    // Scheme editor.
    void showScheme(const QString& name);
    bool createScheme(const QString& name);
    void showDay(int day);
    void dayClicked(int day);
    void copyDayFrom(int sourceDay);
    void openCopyDayMenu();
    void timeBoxChanged();
    void saveScheme(); // save
    void copySchemeToClipboard();     // copy the day's table

    QGroupBox* schemeArea;
    QCheckBox* schemesInTurnBox;
    QListWidget* schemeList;
    QLineEdit* newSchemeEdit;   // name of a new scheme
    ClickableImage* addButton; // "Добавить"
    QMenu* listMenu;   // list context menu
    QAction* deleteAction;         // "Удалить"
    QAction* moveUpAction;  // "↑ выше"
    QAction* moveDownAction;  // "↓ ниже"
    QGroupBox* editorArea; // the editor
    QWidget* gridHeader;  // header band of the grid
    std::array<QLabel*, 10> lessonNumbers{}; // row numbers of the editor
    ClickableImage* copyDayButton; // copy another day
    QMenu* copyDayMenu;
    ClickableImage* clipboardButton; // copy to the clipboard
    QPushButton* saveButton; // "Сохранить"
    QFrame* questionFrame;     // the in-window question
    QLabel* questionText;
    QPushButton* yesButton; // "Да"
    QPushButton* noButton; // "Нет"
    QString lastAnswer;
    QString shownScheme; // the scheme whose file the editor shows and saves into

    // Hidden helpers.
    QLabel* todayNumber;    // today's weekday number
    QLabel* todayLabel; // "сегодня ..."

signals:
    // The side panel was switched on or off.
    void sidePanelChosen(bool on);
    // The timetable's column width was chosen and stored.
    void columnWidthChosen(int width);
    void dialogAnswered();
    // "Выход", shown where the desktop has no tray.
    void exitAsked();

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
    // showStoredSettings is showing the stored options: what the handlers write then is no change of the user's.
    bool loadingSettings_ = false;
};

extern SettingsWindow* settingsWindow;
