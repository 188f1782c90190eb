#pragma once
#include <QGroupBox>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <limits>

#include "bells/scheme_file.h"
#include "schemes/scheme_grid.h"
#include "settings/settings_cells.h"
#include "timetable/grid_capacity.h"
#include "ui/media_player.h"

class ClickableImage;
class QAction;
class QBoxLayout;
class QCheckBox;
class QFrame;
class QMenu;
class QPushButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSlider;
class QTabWidget;
class ProgramSettings;
class SoundOutputBox;
class ToggleSwitch;

// The settings window: general options, sound options and the bell schemes with their editor.
// Its controls show the program's options and change them there; nothing else reads them.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    // `voiceFiles`: the files the three sound groups offer, as the bells have them.
    SettingsWindow(ProgramSettings& settings, const std::array<QStringList, 3>& voiceFiles, QWidget* parent = nullptr);
    ~SettingsWindow() override;

    ProgramSettings& settings() const { return settings_; }
    // Shows every option as it is now; runs when the window is made and whenever they are loaded.
    void showSettings();
    // Stores a change of the user's; false when it could not be stored (the user has been told why).
    bool store(SettingCell cell, const QString& text);
    // Closing the window stores the server address and puts the selected scheme in force.
    void applyOnClose();
    void switchSource();
    // Reads the scheme list of the current source anew (the bells take it over) and shows it.
    void reloadSchemeList();
    // Shows the list the bells run from, with the scheme in force selected and in the editor.
    void showSchemeList();
    // The scheme in force is shown in bold in the list, whichever scheme is selected to edit.
    void markSchemeInForce();
    void numberLessons();
    void placeSourceKnob();
    void applySourceSwitch();
    void sourceSwitchReleased(int x);

    // Window forms: shows the window in full (bellsOnly 0) or as the bells-only form (bellsOnly 1).
    void openAs(int bellsOnly);
    // Where the screen's left side stays covered by another window (the side panel's edge), as a
    // screen x; where the window fills the screen it gives way to it. Nothing is covered by default.
    std::function<int()> coveredLeftEdge = [] { return std::numeric_limits<int>::min(); };
    QSize sizeHint() const override;
    // The pages "Параметры" (general options and "Прочее") and "Звонки" (the bell schemes).
    QTabWidget* pages;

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
    // Asks in the window and waits for the answer: the text of the button pressed.
    QString ask(const QString& s, const QStringList& answers = {QStringLiteral("Да"), QStringLiteral("Нет")});
    void answerDialog(const QString& answer);
    // True when the editor may show another scheme or close: its changes saved or dropped, as the
    // user answers; false when the user keeps them ("Отмена").
    bool mayLeaveEditedScheme();
    bool schemeEdited = false; // the user changed the shown scheme since it was read or saved
    void enableTimeBoxes();
    // Adding, deleting, reordering and saving exist for the local schemes only.
    void enableLocalTools(bool local);

    // Scheme editor.
    SchemeFields editedScheme; // the scheme in the editor, every day
    std::array<std::array<QComboBox*, kGridColumns>, kGridRows> timeBoxes{}; // made when the window is first opened or shown
    // The times the program works out (and every time of a scheme that cannot be edited), as text
    // in the place of their boxes.
    std::array<std::array<QLabel*, kGridColumns>, kGridRows> timeTexts{};
    std::array<QRadioButton*, kWeekdays> dayButtons{};
    int userChangesBoxes = 1; // 0 while the program itself changes a box of the editor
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
    std::array<QLabel*, 10> lessonNumbers{}; // row numbers of the editor
    ClickableImage* copyDayButton; // copy another day
    QMenu* copyDayMenu;
    ClickableImage* clipboardButton; // copy to the clipboard
    QPushButton* saveButton; // "Сохранить"
    QFrame* questionFrame;     // the in-window question
    QLabel* questionText;
    // The question's answers in order: "Да" and "Нет", or "Сохранить", "Не сохранять" and "Отмена".
    QPushButton* yesButton;
    QPushButton* noButton;
    QPushButton* cancelButton;
    QString lastAnswer;
    QString shownScheme; // the scheme whose file the editor shows and saves into

    // Hidden helpers.
    QLabel* todayNumber;    // today's weekday number
    QLabel* todayLabel; // "сегодня ..."

signals:
    void dialogAnswered();
    // "Выход", shown where the desktop has no tray.
    void exitAsked();
    // The window opens: the timetable window makes way.
    void aboutToOpen();
    // The window closed and put a scheme in force: the strip shows the status again; without a
    // list, with no arrows to switch.
    void statusToShowAgain(bool withArrows);
    // The last scheme of the list went: the strip shows nothing until a list is read again.
    void schemeListEmptied();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    DayGrid grid_; // the values of the shown day, which the boxes show once they are made
    QWidget* page_; // what the window shows, scrolling when the screen cannot hold the window
    void buildPages();
    void buildGeneralArea(QBoxLayout* into);
    void buildOtherArea(QBoxLayout* into);
    void buildSchemeArea(QBoxLayout* into);
    QString lastAnswerOffered() const;
    bool leavesShownScheme(QObject* watched, QEvent* event) const;
    void connectHandlers();
    void setUpSoundOptions();
    void fillSoundLists(const std::array<QStringList, 3>& voiceFiles);
    void showEmptyList();
    void buildEditor();
    void buildDialog();
    int shownDay() const;
    DayGrid shownGrid() const;
    void showGrid(const DayGrid& grid);
    void buildGridBoxes(); // once
    void fitToContent();
    void keepClearOfCoveredEdge();
    void storeShownDay();
    void blankAllBoxes();
    void reloadAfterChange(int row);
    void putSchemeInForce(const QString& name);
    // Selects the named scheme in the list, shows it in the editor and puts it in force.
    void selectRunningScheme(const QString& name);
    void storeOnOff(QCheckBox* box, SettingCell cell);
    void applySoundChoice(QRadioButton* random, QRadioButton* selected, QComboBox* combo, SettingCell randomCell,
                          SettingCell indexCell);

    ProgramSettings& settings_;
    // showSettings is showing the options: what the handlers would store then is no change of the user's.
    bool showingSettings_ = false;
};

// The settings window once it has been made (settingsWindow() in app/window_wiring.h), else null.
extern SettingsWindow* openSettingsWindow;
inline bool isSettingsWindowOpen() { return openSettingsWindow && openSettingsWindow->isVisible(); }
