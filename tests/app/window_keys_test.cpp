// window_keys_test.cpp -- the full-screen window's key states and menu commands, the console
// window, and the mapping of key events to virtual-key codes (Qt, offscreen).
#include <QPlainTextEdit>
#include <QtTest/QtTest>

#include "common/config/config.h"
#include "common/config/settings_file.h"
#include "common/graphics/surface_draw.h"
#include "common/lang/language.h"
#include "common/qtui/virtual_keys.h"
#include "engine/app/application.h"
#include "engine/app/console_main_window.h"
#include "engine/app/console_window.h"
#include "engine/app/fullscreen_window.h"
#include "engine/app/screen_view.h"
#include "engine/app/user_messages.h"
#include "engine/game/game.h"
#include "tests/game/round_fixture.h"
#include "tests/support/temp_folder.h"

// Declared here without a header; initTestCase installs the table it returns as the current
// language table before any window is created.
const lang::LanguageTable* EngineLanguageTable();

// A Qt test object whose private slots QTEST_MAIN runs in declaration order; each slot builds its
// own window, so the slots share the globals Game, Config and Application rather than fixture
// state.
class WindowKeysTest : public QObject {
  Q_OBJECT

 private:
  // Holds the settings file and the scenarios the restart slot writes, for the life of the whole
  // test object.
  TempFolder Temp;

  // A full-screen window as a started round leaves it.
  std::unique_ptr<Q7FullScreen> OpenWindow(const char* language) {
    // The language goes into the global Config before the round state is reset and the window is
    // created, as a started round leaves them.
    SetConfigString(Config.General.Language, language);
    // Called before every window, so each slot starts from the same game state and does not
    // inherit Halt or GameOver from an earlier slot.
    Game.Default();
    auto window = std::make_unique<Q7FullScreen>();
    // Create builds the widget that Window() returns; key clicks and grabs below go to that
    // widget.
    window->Create();
    return window;
  }

  // A key event as the platform sends it: the key's meaning, its scan code (evdev + 8) and text.
  static void PressKey(QWidget* target, int qtKey, int scanCode, const QString& text) {
    // Shift is inferred from the text alone: "Y" sends ShiftModifier, while "y", digits, "ö",
    // "\x1b" and an empty text send none.
    const bool shifted = !text.isEmpty() && text != text.toLower();
    // The scan code goes into the event's native scan code; the native virtual key and native
    // modifiers stay 0, so only the Qt key, scan code and text carry information.
    QKeyEvent press(QEvent::KeyPress, qtKey, shifted ? Qt::ShiftModifier : Qt::NoModifier,
                    static_cast<quint32>(scanCode), 0, 0, text);
    // sendEvent delivers at once, so the target has handled the key when PressKey returns.
    QApplication::sendEvent(target, &press);
  }

 private slots:
  void initTestCase() {
    // Points the settings file into the temporary folder before any window reads or writes
    // settings.
    SetSettingsFilePath(Temp / "settings.reg");
    lang::SetLanguageTable(EngineLanguageTable());
  }

  // Escape opens the quit query and halts the game; a key that is not the answer, here 'N' under
  // DE, cancels both and keeps the window active.
  void escapeThenOtherKeyResumes() {
    auto window = OpenWindow("DE");
    window->KeyDown(VirtualKey::Escape, VirtualKey::Escape);
    QCOMPARE(window->QuitQuery, 1);
    QCOMPARE(Game.Halt, 1);
    window->KeyDown('N', 'N');
    QCOMPARE(window->QuitQuery, 0);
    QCOMPARE(Game.Halt, 0);
    QCOMPARE(window->Active, 1);
  }

  // The closing letter follows the configured language: J under DE and Y under US. The language
  // code matches without case, so "us" still takes Y.
  void answerKeyFollowsLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("German J") << "DE" << int('J') << true;
    QTest::newRow("German Y cancels") << "DE" << int('Y') << false;
    QTest::newRow("English Y") << "US" << int('Y') << true;
    QTest::newRow("lower-case us Y") << "us" << int('Y') << true;
    QTest::newRow("English J cancels") << "US" << int('J') << false;
  }

  // Escape opens the query first; the fetched key then either closes the window (Active 0) or
  // cancels the query, which the last check confirms by QuitQuery returning to 0.
  void answerKeyFollowsLanguage() {
    QFETCH(QString, language);
    QFETCH(int, key);
    QFETCH(bool, closes);
    auto window = OpenWindow(language.toLatin1().constData());
    window->KeyDown(VirtualKey::Escape, VirtualKey::Escape);
    window->KeyDown(key, key);
    QCOMPARE(window->Active, closes ? 0 : 1);
    if (!closes) QCOMPARE(window->QuitQuery, 0);
  }

  // Real key events as a US and a German keyboard send them: the letter typed answers the quit
  // query, wherever its key sits.
  void quitQueryAnswerIsTheTypedLetter_data() {
    // Scan codes are evdev codes plus 8, as PressKey expects; 21 + 8 is the key right of T and 44
    // + 8 the key left of X, swapped between the rows so that the answer follows the typed text,
    // not the key's place.
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("scanCode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");
    QTest::newRow("US keyboard, key labelled Y") << "US" << int(Qt::Key_Y) << (21 + 8) << "y" << true;
    QTest::newRow("US keyboard, shifted Y") << "US" << int(Qt::Key_Y) << (21 + 8) << "Y" << true;
    QTest::newRow("US keyboard, key labelled Z") << "US" << int(Qt::Key_Z) << (44 + 8) << "z" << false;
    // These German-layout rows still configure US: a y typed from the place of the US Z closes,
    // and a z typed from the place of the US Y does not.
    QTest::newRow("German keyboard, key labelled Y") << "US" << int(Qt::Key_Y) << (44 + 8) << "y" << true;
    QTest::newRow("German keyboard, key labelled Z") << "US" << int(Qt::Key_Z) << (21 + 8) << "z" << false;
    // Under DE, j closes, while y typed from its German place cancels.
    QTest::newRow("German keyboard, J in German") << "DE" << int(Qt::Key_J) << (36 + 8) << "j" << true;
    QTest::newRow("German keyboard, Y in German") << "DE" << int(Qt::Key_Y) << (44 + 8) << "y" << false;
  }

  void quitQueryAnswerIsTheTypedLetter() {
    QFETCH(QString, language);
    QFETCH(int, qtKey);
    QFETCH(int, scanCode);
    QFETCH(QString, text);
    QFETCH(bool, closes);
    auto window = OpenWindow(language.toLatin1().constData());
    // keyClick sends a real Escape event through the widget, unlike the KeyDown calls in the
    // earlier slots.
    QTest::keyClick(window->Window(), Qt::Key_Escape);
    QCOMPARE(window->QuitQuery, 1);
    // PressKey rather than keyClick, so the row's scan code and text reach the window.
    PressKey(window->Window(), qtKey, scanCode, text);
    QCOMPARE(window->Active, closes ? 0 : 1);
    if (!closes) QCOMPARE(window->QuitQuery, 0);
  }

  // A view hands on each key by its place (keyboard sets) and by what it types.
  void viewReportsPlaceAndTypedKey_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("scanCode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("typed");
    // place is the key by its position, named as on the German layout, and typed is the key by its
    // text; a US y at 21 + 8 reports place 'Z' and typed 'Y'.
    QTest::newRow("US y: place of the German Z") << int(Qt::Key_Y) << (21 + 8) << "y" << int('Z') << int('Y');
    QTest::newRow("US z: place of the German Y") << int(Qt::Key_Z) << (44 + 8) << "z" << int('Y') << int('Z');
    QTest::newRow("German z") << int(Qt::Key_Z) << (21 + 8) << "z" << int('Z') << int('Z');
    QTest::newRow("French a on the Q place") << int(Qt::Key_A) << (16 + 8) << "a" << int('Q') << int('A');
    QTest::newRow("digit") << int(Qt::Key_4) << (5 + 8) << "4" << int('4') << int('4');
    // Keys whose text is not a plain Latin letter report the same code for both, like ö giving 192
    // and Escape 27.
    QTest::newRow("German ö") << int(Qt::Key_Odiaeresis) << (39 + 8) << QString::fromUtf8("ö") << 192 << 192;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << (1 + 8) << "\x1b" << 27 << 27;
    // With no text and no scan code, both values come from the Qt key alone, F2 giving 113.
    QTest::newRow("no text, no scan code") << int(Qt::Key_F2) << 0 << "" << 113 << 113;
  }

  void viewReportsPlaceAndTypedKey() {
    QFETCH(int, qtKey);
    QFETCH(int, scanCode);
    QFETCH(QString, text);
    QFETCH(int, place);
    QFETCH(int, typed);
    ScreenView view(Application.Display);
    // -1 stays if OnKey is never called, which fails both comparisons.
    int reportedPlace = -1, reportedTyped = -1;
    view.OnKey = [&](int key, int typedKey) {
      reportedPlace = key;
      reportedTyped = typedKey;
    };
    PressKey(&view, qtKey, scanCode, text);
    QCOMPARE(reportedPlace, place);
    QCOMPARE(reportedTyped, typed);
  }

  // Pause toggles Halt on each press, and Escape reaches the quit query, all through real Qt key
  // events on the window widget.
  void keyEventsReachTheKeyStates() {
    auto window = OpenWindow("DE");
    QTest::keyClick(window->Window(), Qt::Key_Pause);
    QCOMPARE(Game.Halt, 1);
    QTest::keyClick(window->Window(), Qt::Key_Pause);
    QCOMPARE(Game.Halt, 0);
    QTest::keyClick(window->Window(), Qt::Key_Escape);
    QCOMPARE(window->QuitQuery, 1);
  }

  void gameOverStateClosesOnAnyKey() {
    auto window = OpenWindow("DE");
    // Setting GameOver is not enough on its own: Execute must run for the window to enter its
    // game-over state and halt the game, after which any key closes it.
    Game.GameOver = 1;
    window->Execute();
    QCOMPARE(window->GameOverState, 1);
    QCOMPARE(Game.Halt, 1);
    window->KeyDown('A', 'A');
    QCOMPARE(window->Active, 0);
  }

  // After game over, closing the window starts the round again from its command line when the
  // scenario asks for it; otherwise, when the new start fails, or on a termination request the
  // window closes.
  void closingAFinishedRoundRestartsWhenTheScenarioAsks_data() {
    QTest::addColumn<int>("restartOnGameOver");
    QTest::addColumn<bool>("scenarioRemoved");
    QTest::addColumn<bool>("terminated");
    QTest::addColumn<bool>("staysOpen");
    // A restart keeps the window open with a fresh round. Without a restart, with the scenario
    // removed after game over, or on a close request, the window closes.
    QTest::newRow("restart") << 1 << false << false << true;
    QTest::newRow("no restart") << 0 << false << false << false;
    QTest::newRow("restart fails") << 1 << true << false << false;
    QTest::newRow("termination request") << 1 << false << true << false;
  }

  void closingAFinishedRoundRestartsWhenTheScenarioAsks() {
    QFETCH(int, restartOnGameOver);
    QFETCH(bool, scenarioRemoved);
    QFETCH(bool, terminated);
    QFETCH(bool, staysOpen);
    const std::filesystem::path scenario = Temp.Path() / "Again.q7s";
    // Removes a scenario that an earlier data row left, so MakeScenario writes into an empty
    // folder.
    std::filesystem::remove_all(scenario);
    roundtest::MakeScenario(scenario, "[Head]\r\nTitle=Again\r\nRestartOnGameOver=" +
                                          std::to_string(restartOnGameOver) + "\r\n");
    auto window = OpenWindow("DE");
    // The path is quoted so it counts as one argument; after a restart CommandLine must equal this
    // exact string.
    const std::string line = "\"" + scenario.string() + "\"";
    QVERIFY(window->Start(line));
    Game.GameOver = 1;
    window->Execute();
    QCOMPARE(window->GameOverState, 1);
    // Removing the scenario only after Start makes the restart fail rather than the first start.
    if (scenarioRemoved) std::filesystem::remove_all(scenario);

    // A close request with no parameters; handling it must close the window even when the scenario
    // asks for a restart.
    os::UserMessage termination{UserMessageCloseRequest, 0, 0, {}};
    if (terminated)
      window->HandleUserMessage(termination);
    else
      window->KeyDown('A', 'A');
    QCOMPARE(window->Active, staysOpen ? 1 : 0);
    if (staysOpen) {
      // A restart leaves a loaded round with GameOver and GameOverState cleared and the command
      // line unchanged.
      QVERIFY(Game.RoundLoaded());
      QCOMPARE(Game.GameOver, 0);
      QCOMPARE(window->GameOverState, 0);
      QCOMPARE(window->CommandLine, line);
      // Clears the restarted round so that later slots do not inherit it.
      Game.Clear();
    }
  }

  void menuCommands() {
    auto window = OpenWindow("DE");
    // A misspelled menu name, a lower-case command name and an unknown command all return false;
    // JoinPlayer and Quit return true, and Quit closes the window.
    QVERIFY(!window->MenuCommand("ActivateMenu:NewPlayers"));
    QVERIFY(!window->MenuCommand("activatemenu:NewPlayer"));
    QVERIFY(!window->MenuCommand("Something"));
    QVERIFY(window->MenuCommand("JoinPlayer:Tom.q7p"));
    QVERIFY(window->MenuCommand("Quit"));
    QCOMPARE(window->Active, 0);
    // A closed window takes no commands.
    QVERIFY(!window->MenuCommand("Quit"));
  }

  void restartsKeepTheWholeCommandLine() {
    auto window = OpenWindow("DE");
    // A line of over 3000 characters checks that CommandLine keeps every character, and that it is
    // stored even when Start fails.
    const std::string line = "\"" + std::string(3000, 'x') + ".q7s\" \"/Fullscreen\"";
    QVERIFY(!window->Start(line));  // the scenario does not exist
    QCOMPARE(window->CommandLine, line);
  }

  void fullscreenWindowShowsTheBackSurfaceInItsPalette() {
    // Sets up a 64 × 48 back surface for the window to show.
    QVERIFY(Application.Display.Init(true, 64, 48));
    auto window = OpenWindow("DE");
    window->Window()->resize(640, 480);
    // Left half palette index 7, right half index 200, with colours of their own.
    Application.Display.BackSurface.Palette[7] = 0x123456;
    Application.Display.BackSurface.Palette[200] = 0xFEDCBA;
    // Columns 0 to 31 get index 7 and columns 32 to 63 get index 200, so each half of the window
    // shows one palette colour.
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) SurfaceDraw().SetPixel(Application.Display.BackSurface, x, y, x < 32 ? 7 : 200);
    const QImage shot = window->Window()->grab().toImage();
    // At 640 × 480 the 64 × 48 surface is scaled tenfold, so x 160 falls in the left half and x
    // 480 in the right; the alpha byte is masked off.
    QCOMPARE(shot.pixel(160, 240) & 0xFFFFFF, 0x123456u);
    QCOMPARE(shot.pixel(480, 240) & 0xFFFFFF, 0xFEDCBAu);
    // Scaled with its aspect kept: a wider window leaves black bars at the sides.
    window->Window()->resize(800, 480);
    const QImage wide = window->Window()->grab().toImage();
    // At 800 × 480 the height still limits the scale to 10, so the picture is 640 wide, centred
    // with 80-pixel bars: x 10 is black and x 300 is in the left half, which spans 80 to 399.
    QCOMPARE(wide.pixel(10, 240) & 0xFFFFFF, 0x000000u);
    QCOMPARE(wide.pixel(400 - 100, 240) & 0xFFFFFF, 0x123456u);
    // Clears the display set up at the start of this slot.
    Application.Display.Clear();
  }

  void consoleKeepsItsCaptionAndLogBox() {
    Q7Console console;
    QVERIFY(console.Create());
    QCOMPARE(console.Window()->windowTitle(), QString("Vexil Tarvo Engine"));
    // The literal is split after \xDF so that the hex escape does not take in the following 'e'.
    console.Out("Gr\xFC\xDF" "e");  // Windows-1252, as all texts inside the engine
    // The log box shows the Windows-1252 bytes converted to Unicode.
    QCOMPARE(console.Window()->LogBox()->toPlainText(), QString::fromUtf8("Grüße"));
    // An empty command line starts nothing; Start still succeeds and no round is open.
    QVERIFY(console.Start(""));
    QCOMPARE(console.RoundOpen, 0);
  }

  void virtualKeys_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("scanCode");
    QTest::addColumn<int>("expected");
    // Keypad keys differ from the main keys only by KeypadModifier; with it, 7 maps to 103 rather
    // than '7'.
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("letter by meaning") << int(Qt::Key_Q) << 0 << 0 << 81;
    QTest::newRow("digit") << int(Qt::Key_7) << 0 << 0 << int('7');
    QTest::newRow("F12") << int(Qt::Key_F12) << 0 << 0 << 123;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << 0 << 27;
    QTest::newRow("Pause") << int(Qt::Key_Pause) << 0 << 0 << 19;
    QTest::newRow("arrow up") << int(Qt::Key_Up) << 0 << 0 << 38;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << 0 << 45;
    QTest::newRow("keypad 7") << int(Qt::Key_7) << keypad << 0 << 103;
    QTest::newRow("keypad 0") << int(Qt::Key_0) << keypad << 0 << 96;
    QTest::newRow("keypad decimal") << int(Qt::Key_Period) << keypad << 0 << 110;
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << keypad << 0 << 107;
    // Home with the keypad modifier maps like the plain Home key, 36, and not like a keypad digit.
    QTest::newRow("keypad home (Num Lock off)") << int(Qt::Key_Home) << keypad << 0 << 36;
    // By place on the keyboard, named as on the German layout.
    QTest::newRow("key left of X is Y") << int(Qt::Key_Z) << 0 << (44 + 8) << int('Y');
    QTest::newRow("key right of T is Z") << int(Qt::Key_Y) << 0 << (21 + 8) << int('Z');
    // Punctuation keys map by their scan code place, whatever their Qt key: Semicolon at 39 + 8
    // gives 192, the same code as ö at that place in the view slot.
    QTest::newRow("key right of L") << int(Qt::Key_Semicolon) << 0 << (39 + 8) << 192;
    QTest::newRow("key left of Y") << int(Qt::Key_Less) << 0 << (86 + 8) << 226;
    QTest::newRow("key right of P") << int(Qt::Key_BracketLeft) << 0 << (26 + 8) << 186;
    QTest::newRow("right of period") << int(Qt::Key_Slash) << 0 << (53 + 8) << 189;
    // A key with no mapping and no scan code yields 0.
    QTest::newRow("unknown") << int(Qt::Key_Launch0) << 0 << 0 << 0;
  }

  void virtualKeys() {
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(int, scanCode);
    QFETCH(int, expected);
    // The modifiers travel as an int column and are turned back into Qt::KeyboardModifiers for the
    // call.
    QCOMPARE(VirtualKeyFromQt(qtKey, Qt::KeyboardModifiers(modifiers), static_cast<quint32>(scanCode)), expected);
  }
};

QTEST_MAIN(WindowKeysTest)
#include "window_keys_test.moc"
