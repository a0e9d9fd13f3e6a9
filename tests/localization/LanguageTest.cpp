/*
 * Checks the translated texts from the bytes of a language file to the captions on screen. The
 * first tests parse texts directly and compare the shipped files with English; the LanguageTest
 * fixture then opens real scenes with chosen preferences and language folders and reads captions,
 * stored settings and the log. A lookup tries the chosen language, then the English file, then the
 * English built into the program, and the tests damage each of the two files in turn to see the
 * next step take over. Preferences, the resource folder and GameMultiLang are shared state, so a
 * test sets them before it opens a scene. The last test runs the whole program with scripted
 * clicks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "localization/BuiltInEnglish.h"
#include "localization/GameMultiLang.h"
#include "localization/LangDropDown.h"
#include "localization/LanguageFile.h"
#include "localization/Languages.h"
#include "localization/TextTranslator.h"
#include "platform/core/Resources.h"
#include "platform/core/StateDump.h"
#include "state/Match.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/RunProgram.h"

namespace discup::test {
namespace {

using Fields = std::unordered_map<std::string, std::string>;
using namespace std::string_literals;

// 3000 bytes from a fixed linear congruential sequence: a file that is not text.
std::string pseudoRandomBytes(std::uint32_t seed) {
    std::string bytes;
    // The unsigned product wraps at 32 bits, which is well defined, so the bytes are the same on
    // every platform. The top byte is taken because the low bits of such a sequence repeat after a
    // short period.
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    return bytes;
}

// Each case gives a whole file text and the exact fields expected from it, so an extra entry fails
// as much as a missing one.
TEST(LanguageFile, LinesParseAsEntriesCommentsOrNothing) {
    struct Case {
        const char* what;
        std::string text;
        Fields expected;
    };
    const Case cases[] = {
        {"two \"=\": the key ends at the first", "a=b=c", {{"a", "b=c"}}},
        {"\"#\" first with \"=\" is a comment", "#a=b\nc=d", {{"c", "d"}}},
        {"\"#\" later is part of the entry", "a=#b", {{"a", "#b"}}},
        {"backslash-n is a line break", "a=one\\ntwo", {{"a", "one\ntwo"}}},
        {"a lone backslash stays", "a=x\\", {{"a", "x\\"}}},
        {"CR LF ends lines like LF", "a=1\r\nb=2\r\n", {{"a", "1"}, {"b", "2"}}},
        {"a lone CR stays in its line", "a=1\rb=2", {{"a", "1\rb=2"}}},
        {"nothing after \"=\" is an empty text", "a=\nb=", {{"a", ""}, {"b", ""}}},
        {"a leading space is part of the key", " a=1", {{" a", "1"}}},
        {"nothing is trimmed", "a = 1 ", {{"a ", " 1 "}}},
        {"lines without \"=\" and empty lines are ignored", "\n\nplain\n=x\n", {{"", "x"}}},
        {"a byte-order mark at the start is skipped",
         "\xEF\xBB\xBF"
         "a=1",
         {{"a", "1"}}},
        {"no line end after the last line", "a=1", {{"a", "1"}}},
        {"UTF-8 passes through", "ar=العربية", {{"ar", "العربية"}}},
    };
    for (const Case& c : cases) {
        const LanguageTable t = parseLanguageFile(c.text);
        EXPECT_EQ(t.fields, c.expected) << c.what;
        // None of the cases repeats a key, so an entry in repeats would mean that a line was split
        // or counted wrongly.
        EXPECT_TRUE(t.repeats.empty()) << c.what;
    }
    EXPECT_EQ(parseLanguageFile("a=1\r\nb=2").fields, parseLanguageFile("a=1\nb=2").fields);
}

TEST(LanguageFile, ARepeatedKeyKeepsTheFirstEntryAndNamesItsLine) {
    const LanguageTable t = parseLanguageFile(
        "\xEF\xBB\xBF"
        "a=1\n# c\na=2\nb=3\r\na=4");
    EXPECT_EQ(t.fields, (Fields{{"a", "1"}, {"b", "3"}}));
    ASSERT_EQ(t.repeats.size(), 2u);
    EXPECT_EQ(t.repeats[0].key, "a");
    EXPECT_EQ(t.repeats[0].line, 3);
    EXPECT_EQ(t.repeats[1].line, 5);
}

TEST(LanguageFile, BytesThatAreNotUtf8BecomeReplacementCharactersOnTheirLines) {
    // Latin-1 "é", a comment with a stray byte, a cut sequence at the end of the file.
    const LanguageTable t = parseLanguageFile("a=caf\xE9\n#\xFF=x\nb=ok \xC3\xA9\nc\xC0=\xC3");
    EXPECT_EQ(t.fields, (Fields{{"a", "caf\uFFFD"}, {"b", "ok é"}, {"c\uFFFD", "\uFFFD"}}));
    EXPECT_EQ(t.badLines, (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(parseLanguageFile("ar=العربية\n").badLines.empty());
}

// Every shipped file, read from the shipped folder beside the program.
Fields shipped(const std::string& code) {
    std::string text;
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(Resources::readText("Languages/" + code, text)) << Resources::dir() << "/Languages/" << code;
    const LanguageTable t = parseLanguageFile(text);
    // Repeats fail the test right here, so every caller of shipped also checks the file for
    // repeated keys.
    for (const auto& r : t.repeats) ADD_FAILURE() << code << ": repeated key " << r.key << " at line " << r.line;
    return t.fields;
}

TEST(ShippedLanguages, EveryLanguageHasEveryKeyOfEnglishAndNoOther) {
    const Fields en = shipped("en");
    // Without this floor a nearly empty English file would leave little to compare, and the loops
    // below would pass.
    ASSERT_GT(en.size(), 100u);
    // Keys are compared both ways: the first inner loop finds keys that a language lacks, the
    // second finds keys that English does not have.
    for (const ShippedLanguage& l : kShippedLanguages) {
        const Fields f = shipped(std::string(l.code));
        for (const auto& [key, text] : en) {
            auto it = f.find(key);
            if (it == f.end())
                ADD_FAILURE() << l.code << " lacks " << key;
            else if (it->second.empty() != text.empty())
                ADD_FAILURE() << l.code << " " << key << " is empty";
        }
        for (const auto& [key, text] : f)
            if (!en.contains(key)) ADD_FAILURE() << l.code << " has " << key << ", which en has not";
    }
    // The team keys are built from a number, so a gap in 0 to 51 is looked for here by name.
    for (int team = 0; team < 52; ++team) EXPECT_TRUE(en.contains("team." + std::to_string(team))) << team;
}

TEST(Resources, ReadsOnlyRegularFilesInsideTheShippedFolder) {
    std::string text;
    EXPECT_TRUE(Resources::readText("Languages/en", text));
    EXPECT_FALSE(text.empty());
    // Refused are a folder, an absolute path, a file that does not exist, and a path with ".." in
    // it even though it leads back to a shipped file.
    for (const char* path : {"", "Languages", "Languages/../Languages/en", "/etc/passwd", "Languages/none"})
        EXPECT_FALSE(Resources::readText(path, text)) << path;
    // The last argument is the largest size accepted, in bytes. The same file was read above, so
    // the limit alone makes this call fail.
    EXPECT_FALSE(Resources::readText("Languages/en", text, 10)) << "over the size limit";
}

// Adds language helpers to the screen fixture: a temporary folder that can stand in for the
// shipped one, a filter for logged errors, and clicks on the drop-down of the main menu.
class LanguageTest : public ScreenTest {
protected:
    // The resource folder is a global setting, so a test that pointed it at its temporary folder
    // must not leave it that way for the next test.
    void TearDown() override {
        Resources::setDir("");
        ScreenTest::TearDown();
    }
    std::string tr(const std::string& key) { return GameMultiLang::GetTraduction(key); }
    // Keeps the error lines in the order they were logged. Tests that compare the whole list
    // therefore also fail on an error they did not expect.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& line : log)
            if (line.starts_with("[error]")) out.push_back(line);
        return out;
    }
    // A language folder holding only the given files, copied from the shipped one.
    void onlyShip(const std::vector<std::string>& codes) {
        // The source has to be read before setDir changes it. Call this once in a test: afterwards
        // Resources::dir() is the temporary folder itself, and a second call would try to copy its
        // files onto themselves.
        const std::string from = Resources::dir();
        std::filesystem::create_directories(dir.path / "Languages");
        for (const auto& c : codes) std::filesystem::copy_file(from + "/Languages/" + c, dir.path / "Languages" / c);
        Resources::setDir(dir.path.string());
    }
    // Clicks the main menu's language drop-down open, then its option i.
    void chooseLanguage(int i) {
        auto* d = scene().find("LangDropDown")->getComponent<Dropdown>();
        // Press and release go into two separate frames so that the interface sees the button go
        // down and then up. The position is captured by value for both callbacks.
        auto click = [this](PixelRect r) {
            const glm::vec2 at = r.min + r.size * 0.5f;
            frames(1, 1.0 / 60, [at] { InputState::get().mouseButton(0, true, at); });
            frames(1, 1.0 / 60, [at] { InputState::get().mouseButton(0, false, at); });
        };
        click(d->headerRect());
        // A failed ASSERT leaves only this helper, not the calling test; it keeps the option click
        // from landing on a closed list.
        ASSERT_TRUE(d->expanded);
        // Picking another language restarts the scene, so d is not used after this click, and the
        // tests look the drop-down up again.
        click(d->optionRect(i));
    }
    TempDir dir{"languages"};
};

// Opening the menu stores the position, but the language code is written only when the player
// chooses one.
TEST_F(LanguageTest, FirstRunLoadsEnglishAndStoresIndexZero) {
    openMenu("Menu");
    EXPECT_EQ(GameMultiLang::loadedLanguage(), "en");
    // The default of -1 tells a stored 0 apart from a missing entry.
    EXPECT_EQ(Prefs::getInt("_language_index", -1), 0);
    EXPECT_FALSE(Prefs::hasKey("_language"));
    EXPECT_EQ(captionOf("Btn-01"), "Shop");
    EXPECT_EQ(scene().find("LangDropDown")->getComponent<Dropdown>()->value, 0);
    for (const auto& line : log) EXPECT_EQ(line.rfind("[error]", 0), std::string::npos) << line;
}

// Goes through every scene by name. Labels ask for their texts as the scene runs, so a key that is
// missing from the English file shows up as a log line within the three frames.
TEST_F(LanguageTest, EveryScreenFindsEveryKeyItAsksFor) {
    for (const std::string& name : SceneManager::sceneNames()) {
        open(name);
        frames(3);
    }
    for (const auto& line : log) EXPECT_EQ(line.find("There is no key with name"), std::string::npos) << line;
}

TEST_F(LanguageTest, ChoosingALanguageRestartsAtTheFirstSceneInThatLanguage) {
    openMenu("Menu");
    chooseLanguage(1);
    // The restart needs frames to run; only after them can the new scene be inspected.
    frames(2);
    EXPECT_EQ(sceneName(), "Menu");
    EXPECT_TRUE(logged("[info] language changed to es"));
    EXPECT_EQ(Prefs::getString("_language"), "es");
    EXPECT_EQ(Prefs::getInt("_language_index"), 1);
    EXPECT_EQ(captionOf("Btn-01"), "Tienda");
    EXPECT_EQ(scene().find("LangDropDown")->getComponent<Dropdown>()->value, 1);

    // The next scenes speak it too, including texts their own code writes.
    open("WorldTeams");
    EXPECT_EQ(captionOf("TeamsNext"), "Siguiente >");
    EXPECT_EQ(scene().find("PageLabel")->getComponent<TextLabel>()->text, "Página 1 / 7");
    EXPECT_EQ(scene().find("Card-0-Name")->getComponent<TextLabel>()->text, "Halcones de Valmora");

    // The language already chosen is no change: no second restart.
    openMenu("Menu");
    chooseLanguage(1);
    frames(2);
    // The count covers both choices in this test, so 1 means the second one changed nothing.
    EXPECT_EQ(countLogged("[info] language changed to es"), 1);
    EXPECT_EQ(sceneName(), "Menu");
}

TEST_F(LanguageTest, ArabicIsTheLastOption) {
    openMenu("Menu");
    auto* d = scene().find("LangDropDown")->getComponent<Dropdown>();
    // The index is taken from the options instead of being a fixed number, so the test still picks
    // the last entry when a language is added before it.
    chooseLanguage(static_cast<int>(d->options.size()) - 1);
    runFor(1.0);
    EXPECT_EQ(sceneName(), "Menu");
    EXPECT_EQ(Prefs::getString("_language"), "ar");
    EXPECT_EQ(GameMultiLang::loadedLanguage(), "ar");
    EXPECT_EQ(scene().find("LangDropDown")->getComponent<Dropdown>()->options.back(), "العربية");
}

// The stored code must match a shipped one exactly. Case counts, a line break at the end counts,
// and a path is refused even when it leads to a real language file.
TEST_F(LanguageTest, AStoredCodeTheGameDoesNotShipLoadsEnglish) {
    for (const char* code : {"xx", "../../etc/passwd", "", "EN", "en\n", "Languages/en"}) {
        // Without clearing, the log would still hold lines from the round before.
        log.clear();
        Prefs::setString("_language", code);
        openMenu("Menu");
        EXPECT_EQ(GameMultiLang::loadedLanguage(), "en") << code;
        EXPECT_TRUE(logged(std::string("[error] Language [") + code + "] is not one the game ships; loading en"))
            << code;
        EXPECT_EQ(captionOf("Btn-01"), "Shop") << code;
    }
}

// Here the code itself is a known one and only its file is absent, so the log names the path that
// could not be read instead of calling the language unknown.
TEST_F(LanguageTest, AShippedCodeWhoseFileIsMissingLoadsEnglish) {
    onlyShip({"en"});
    Prefs::setString("_language", "es");
    openMenu("Menu");
    EXPECT_EQ(GameMultiLang::loadedLanguage(), "en");
    EXPECT_TRUE(logged("[error] Cannot read the language file " + dir.path.string() + "/Languages/es; loading en"));
    EXPECT_EQ(captionOf("Btn-01"), "Shop");
}

TEST_F(LanguageTest, ALatin1FileShowsReplacementCharactersAndTheDumpStillWrites) {
    onlyShip({"en"});
    std::string latin1;
    for (const char* line : {"menu.shop=Tienda\n", "menu.quit=Sal\xEDr\n", "menu.subtitle=Elige competici\xF3n\n"})
        latin1 += line;
    dir.write("Languages/es", latin1);
    Prefs::setString("_language", "es");
    openMenu("Menu");
    EXPECT_EQ(GameMultiLang::loadedLanguage(), "es");
    EXPECT_TRUE(
        logged("[error] Bytes that are not UTF-8 in Languages/es at line 2 (and 1 more line); each shows as "
               "U+FFFD"));
    EXPECT_EQ(captionOf("Btn-03"), "Sal\uFFFDr");
    // JSON text has to be UTF-8, and by default nlohmann throws when it writes a string that is
    // not. A raw Latin-1 byte kept in a caption could make the dump fail, so the replacement has
    // to happen when the file is read.
    const nlohmann::json dump = nlohmann::json::parse(StateDump::text());
    EXPECT_EQ(dumpedObject(dump, "Btn-03-caption")["text"], "Sal\uFFFDr");
    EXPECT_EQ(dumpedObject(dump, "Btn-01-caption")["text"], "Tienda");
}

TEST_F(LanguageTest, AFileThatHoldsNothingUsableLogsOneLineAndThePlayIsInEnglish) {
    const std::string noise = pseudoRandomBytes(12345u);
    const std::pair<const char*, std::string> damaged[] = {
        {"empty", ""},
        {"random bytes", noise},
        {"no \"=\"", "menu.shop Tienda\nmenu.quit Salir\n"},
        {"only keys the game does not know", "shop=Tienda\nexit=Salir\n"},
    };
    onlyShip({"en"});
    for (const auto& [what, text] : damaged) {
        dir.write("Languages/es", text);
        Prefs::setString("_language", "es");
        log.clear();
        openMenu("Menu");
        EXPECT_EQ(GameMultiLang::loadedLanguage(), "en") << what;
        EXPECT_EQ(captionOf("Btn-01"), "Shop") << what;
        // The whole list is compared. The random bytes also hold invalid UTF-8, yet no line about
        // that may appear beside the one saying that the file is not used.
        EXPECT_EQ(
            errors(),
            std::vector<std::string>{"[error] The language file Languages/es holds no text the game uses; loading en"})
            << what;
    }
}

// A single known key is enough to keep the chosen language. The rest is filled in from English,
// text by text.
TEST_F(LanguageTest, AKeyTheChosenFileLacksShowsInEnglishAndIsReportedOnce) {
    onlyShip({"en"});
    dir.write("Languages/es", "menu.shop=Tienda\n");  // cut after its first line
    Prefs::setString("_language", "es");
    openMenu("Menu");
    EXPECT_EQ(GameMultiLang::loadedLanguage(), "es");
    EXPECT_EQ(captionOf("Btn-01"), "Tienda");
    EXPECT_EQ(captionOf("Btn-03"), "Quit");
    const std::vector<std::string> e = errors();
    ASSERT_FALSE(e.empty());
    // The first error sums up how many texts are missing; the number in the middle is left open
    // here because it changes whenever a key is added to English.
    EXPECT_TRUE(e[0].starts_with("[error] Languages/es lacks ")) << e[0];
    EXPECT_TRUE(e[0].ends_with(" texts of Languages/en; they show in English")) << e[0];
    const std::string quit = "[error] There is no key with name: [menu.quit] in your text files";
    // Btn-03 asked for this key, so it gets a line of its own. The menu.shop text was found, so it
    // must not be reported.
    EXPECT_EQ(countLogged(quit), 1);
    EXPECT_EQ(countLogged("[error] There is no key with name: [menu.shop] in your text files"), 0);
    // The menu again (a reload of the table) and a lookup of its own: still the one line.
    openMenu("Menu");
    EXPECT_EQ(tr("menu.quit"), "Quit");
    // The English text wins over the fallback passed in, which is used only when no text is found
    // at all.
    EXPECT_EQ(GameMultiLang::GetTraductionOr("menu.quit", "as is"), "Quit");
    EXPECT_EQ(countLogged(quit), 1);
}

TEST(ShippedLanguages, TheBuiltInEnglishIsTheShippedFile) {
    std::string text;
    ASSERT_TRUE(Resources::readText("Languages/en", text));
    // Compared inside EXPECT_TRUE so that a failure does not print both whole files.
    EXPECT_TRUE(text == builtInEnglishText()) << "the build embeds resources/Languages/en as it is";
    EXPECT_EQ(languageFileDamage(builtInEnglishText()), "");
}

TEST_F(LanguageTest, ADamagedOrMissingEnglishFileLogsOneLineAndThePlayIsInTheBuiltInEnglish) {
    const std::string noise = pseudoRandomBytes(777u);
    // The first member is also the reason expected in the log line, word for word, so different
    // damage can share one label.
    const std::pair<const char*, std::string> damaged[] = {
        {"empty", ""},
        {"not text", noise},
        {"not text", "menu.shop=Shop\nmenu.quit=Qu\0it\n"s},
        {"only a byte-order mark", "\xEF\xBB\xBF"},
        {"no key=text line", "menu.shop Shop\nmenu.quit Quit\n"},
        {"CR-only line ends", "menu.shop=Shop\rmenu.quit=Quit\r"},
        {"missing, unreadable or over 1 MiB", std::string((1 << 20) + 1, 'a')},
        {"missing, unreadable or over 1 MiB", {}},  // no file
    };
    // Spanish stays intact throughout; the English file is written or left out in each round
    // below.
    onlyShip({"es"});
    // English is also read when Spanish is chosen, because it fills the gaps, so the same single
    // error is expected for both languages.
    for (const char* chosen : {"en", "es"}) {
        for (const auto& [what, text] : damaged) {
            SCOPED_TRACE(std::string(chosen) + ": " + what);
            // Clears the file of the round before. Nothing is thrown when there is none, as in the
            // first round.
            std::filesystem::remove(dir.path / "Languages" / "en");
            // An empty text stands both for an empty file and for no file, so the label decides:
            // only the case named "empty" writes one.
            if (!text.empty() || std::string(what) == "empty") dir.write("Languages/en", text);
            Prefs::setString("_language", chosen);
            log.clear();
            // Drops what the previous round loaded, so that each round starts fresh and has to log
            // the damage again.
            GameMultiLang::reset();
            openMenu("Menu");
            EXPECT_EQ(errors(), std::vector<std::string>{"[error] The English language file is damaged (" +
                                                         std::string(what) + "); using the built-in English."});
            EXPECT_EQ(GameMultiLang::loadedLanguage(), chosen);
            // Damage to the English file must not touch the chosen language: with Spanish chosen,
            // the caption is still the Spanish one.
            EXPECT_EQ(captionOf("Btn-03"), std::string(chosen) == "en" ? "Quit" : "Salir");
            EXPECT_EQ(tr("team.51").empty(), false);
        }
    }
}

// An incomplete English file is still used. "Store" comes from it while "Quit" comes from the
// built-in text, whereas a damaged file is dropped as a whole.
TEST_F(LanguageTest, ATextTheEnglishFileLacksComesFromTheBuiltInEnglish) {
    // Copies nothing, but creates the folder and points Resources at it, so the file written next
    // is the only one there.
    onlyShip({});
    dir.write("Languages/en", "menu.shop=Store\n");
    openMenu("Menu");
    EXPECT_EQ(captionOf("Btn-01"), "Store");
    EXPECT_EQ(captionOf("Btn-03"), "Quit");
    const std::vector<std::string> e = errors();
    ASSERT_FALSE(e.empty());
    EXPECT_TRUE(e[0].starts_with("[error] Languages/en lacks ")) << e[0];
    EXPECT_TRUE(e[0].ends_with(" texts of the built-in English; they show as built in")) << e[0];
    // Every other line names one key the file lacks, once.
    const std::set<std::string> named(e.begin() + 1, e.end());
    EXPECT_EQ(named.size(), e.size() - 1) << "a key named twice";
    EXPECT_TRUE(named.contains("[error] There is no key with name: [menu.quit] in your text files"));
    for (const std::string& line : named) EXPECT_TRUE(line.starts_with("[error] There is no key with name: [")) << line;
}

TEST_F(LanguageTest, AMissingKeyGivesNoTextAndAnEmptyOneCountsAsFound) {
    std::filesystem::create_directories(dir.path / "Languages");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the scene loads it.
    std::ofstream(dir.path / "Languages" / "en")
        << "empty=\nkey=text\nkey=second\nsum={2} after {1}, {3} {x} {0} {12 {\n";
    Resources::setDir(dir.path.string());
    // The loader is created before the two labels that need its table. Both start with a
    // placeholder, so a text that is never replaced would be noticed.
    load("S", [](Scene& s) {
        s.create("Loader").addComponent<GameMultiLang>();
        GameObject& l = s.create("Label");
        l.addComponent<TextLabel>("placeholder");
        l.addComponent<StyledTextTranslator>("key");
        GameObject& u = s.create("Flat");
        u.addComponent<UIText>().text = "placeholder";
        u.addComponent<TextTranslator>("nothing");
    });
    frames(1);
    EXPECT_EQ(scene().find("Label")->getComponent<TextLabel>()->text, "text");
    // A missing key clears the label instead of leaving the placeholder or showing the key.
    EXPECT_EQ(scene().find("Flat")->getComponent<UIText>()->text, "");
    EXPECT_TRUE(logged("[error] There is no key with name: [nothing] in your text files"));
    EXPECT_TRUE(logged("[error] Repeated key [key] in Languages/en at line 3; the first entry stays"));
    log.clear();
    // An entry with an empty text is a found one, so nothing is logged, unlike the missing key
    // above.
    EXPECT_EQ(tr("empty"), "");
    EXPECT_TRUE(log.empty());
    // Numbers go where the text puts them; what is not a placeholder for a value stays.
    EXPECT_EQ(GameMultiLang::GetTraduction("sum", {"10", "6"}), "6 after 10, {3} {x} {0} {12 {");
    EXPECT_EQ(GameMultiLang::GetTraduction("nothing", {"1"}), "");
    log.clear();
    // The caller supplies a text to fall back on here, so a missing key is expected and is not
    // logged.
    EXPECT_EQ(GameMultiLang::GetTraductionOr("nothing", "as is"), "as is");
    EXPECT_EQ(GameMultiLang::GetTraductionOr("key", "as is"), "text");
    EXPECT_TRUE(log.empty()) << "a text that may stand as it is is no error";
}

// Covers texts that game code writes itself, such as the side names and the theme title, besides
// labels that translate themselves.
TEST_F(LanguageTest, AMatchShowsTheSideNamesAndTitleInTheChosenLanguage) {
    Prefs::setString("_language", "ar");
    open("GameWorld");
    frames(2);
    EXPECT_EQ(scene().find("PlayerOneName")->getComponent<TextLabel>()->text, "اللاعب 1");
    EXPECT_EQ(scene().find("PlayerTwoName")->getComponent<TextLabel>()->text, "الكمبيوتر");
    EXPECT_EQ(scene().find("ThemeTitle")->getComponent<TextLabel>()->text, "العالم");
    EXPECT_EQ(captionOf("ResumeBtn"), "") << "a hidden panel's labels translate when it first shows";
    // The key brings up the panel that holds ResumeBtn, and only then does its label fetch its
    // text.
    key(Key::P);
    frames(2);
    EXPECT_EQ(captionOf("ResumeBtn"), "استئناف");
    // Translation is applied on display only; the record still holds the raw name with its
    // underscore.
    EXPECT_EQ(MatchRecord::shown().player1Name, "Player_1") << "the match state keeps the names it is given";
}

TEST_F(LanguageTest, WordsDrawnOnThePitchSpeakTheChosenLanguage) {
    struct Case {
        const char* language;
        const char* scene;
        const char* object;
        const char* text;
    };
    const Case cases[] = {
        {"en", "GameWorld", "PlayerOneName", "Player 1"},  // no underscore of the stored name
        {"en", "PenaltyWorld", "PenaltyHelperArrow-Text", "DRAG"},
        {"es", "PenaltyWorld", "PenaltyHelperArrow-Text", "ARRASTRA"},
        {"ar", "PenaltyWorld", "PenaltyHelperArrow-Text", "اسحب"},
        {"pt", "GameWorld", "ReplayCue-Text", "REPETIÇÃO"},
        {"de", "GameWorld", "ReplayBtn-caption", "Wiederholung"},
    };
    // The code is stored before the reset and the scene is opened after it, so each case loads its
    // own language instead of keeping the table of the case before.
    for (const Case& c : cases) {
        Prefs::setString("_language", c.language);
        GameMultiLang::reset();
        open(c.scene);
        frames(2);
        // Some of these objects may be switched off two frames into the scene, and a plain find
        // could miss them.
        GameObject* o = scene().findIncludingInactive(c.object);
        ASSERT_NE(o, nullptr) << c.object;
        EXPECT_EQ(o->getComponent<TextLabel>()->text, c.text) << c.language << " " << c.scene;
    }
}

// The drop-down has three options but only two language codes behind them, so position 2 is a
// valid option with no language. Choosing it must neither store a code nor restart the scene.
TEST_F(LanguageTest, APositionOutsideTheLanguagesIsIgnored) {
    load("S", [](Scene& s) {
        GameObject& o = s.create("Chooser");
        o.addComponent<Dropdown>().options = {"English", "Español", "Extra"};
        o.addComponent<LangDropDown>().myLangs = {"en", "es"};
    });
    Prefs::setInt("_language_index", 7);  // read on creation only: this scene already shows 0
    scene().find("Chooser")->getComponent<Dropdown>()->select(2);
    frames(2);
    EXPECT_TRUE(logged("[error] Language position 2 is outside the 2 languages of the drop-down; ignored"));
    EXPECT_FALSE(Prefs::hasKey("_language"));
    EXPECT_EQ(sceneName(), "S");
}

// A stored position past the end is replaced by 0 instead of being used as an index.
TEST_F(LanguageTest, AStoredPositionOutsideTheOptionsShowsTheFirst) {
    Prefs::setInt("_language_index", 40);
    openMenu("Menu");
    EXPECT_EQ(scene().find("LangDropDown")->getComponent<Dropdown>()->value, 0);
}

// The box follows the language that is really loaded, not the stored position. This matters
// because picking the option already shown is no change: with French loaded and a stale position
// 1, the box would show Spanish and picking Spanish would do nothing.
TEST_F(LanguageTest, TheBoxShowsTheLoadedLanguageAndItsNeighbourCanBeChosen) {
    struct Case {
        const char* language;
        int storedIndex;
        int shown;       // the loaded language's option, also the repaired stored position
        int then;        // the option picked next, which must change the language
        const char* to;  // the code it stores
    };
    const Case cases[] = {
        {"fr", 1, 2, 1, "es"},  // the position of Spanish over French labels
        {"xx", 5, 0, 5, "ar"},  // a code the game does not ship loads English, not Arabic
        {"ar", 0, 5, 0, "en"},
    };
    // First case traced: fr is stored with position 1, opening the menu shows option 2 and stores
    // 2, and picking option 1 then loads es and stores position 1.
    for (const Case& c : cases) {
        Prefs::setString("_language", c.language);
        Prefs::setInt("_language_index", c.storedIndex);
        openMenu("Menu");
        EXPECT_EQ(scene().find("LangDropDown")->getComponent<Dropdown>()->value, c.shown) << c.language;
        EXPECT_EQ(Prefs::getInt("_language_index"), c.shown) << c.language;
        // Only the position is repaired. An unknown code such as xx stays stored until the player
        // picks a language.
        EXPECT_EQ(Prefs::getString("_language"), c.language) << "the stored code is not rewritten";
        chooseLanguage(c.then);
        frames(2);
        EXPECT_EQ(GameMultiLang::loadedLanguage(), c.to) << c.language;
        EXPECT_EQ(Prefs::getString("_language"), c.to) << c.language;
        EXPECT_EQ(Prefs::getInt("_language_index"), c.then) << c.language;
        EXPECT_EQ(scene().find("LangDropDown")->getComponent<Dropdown>()->value, c.then) << c.language;
    }
}

// The scene is opened in this process only to learn where the boxes lie; the clicks themselves go
// to a separate run of the program.
TEST_F(LanguageTest, PickingSpanishOnTheMenuOfTheProgramRestartsItInSpanish) {
    // Where the drop-down and its option "Español" lie on a 1280x720 screen, in the script's
    // pixels (origin top left).
    open("Menu");
    auto* d = scene().find("LangDropDown")->getComponent<Dropdown>();
    // Gives the centre of a rectangle as "x y" text for the script. Interface y counts up from the
    // bottom and script y down from the top, so a centre at (640, 700) becomes "640 20".
    auto at = [](PixelRect r) {
        const glm::vec2 c = r.min + r.size * 0.5f;
        return std::to_string(static_cast<int>(c.x)) + " " + std::to_string(720 - static_cast<int>(c.y));
    };
    // The place of an option can be read while the list is closed, so nothing is clicked here.
    const std::string box = at(d->headerRect()), spanish = at(d->optionRect(1));
    {
        // A returning player: no consent pop-up or form lies over the chooser.
        PrefsStore store(dir.file("p.sqlite3"));
        for (auto [key, value] : kConsentAnswered) store.setInt(key, value);
    }
    // One click opens the list and a second one picks Spanish. Each release follows its press by
    // 0.1 s, and 0.2 s pass before the second press so that the list is open by then.
    dir.write("s.txt", "1.2 press " + box + "\n1.3 release " + box + "\n1.5 press " + spanish + "\n1.6 release " +
                           spanish + "\n");
    // The last release comes at 1.6 s of a 3 s run, which leaves 1.4 s for the restart before the
    // state is written.
    const ProgramResult r =
        runProgram({"--headless", "--scene", "Menu", "--run-seconds", "3", "--prefs", dir.file("p.sqlite3"), "--script",
                    dir.file("s.txt"), "--dump-state", dir.file("st.json")},
                   dir.file("err.txt"));
    // Stops here when the run failed, since the state file may then be absent, and prints what the
    // program logged.
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("[info] language changed to es"), std::string::npos) << r.errors;
    const nlohmann::json st = readJson(dir.file("st.json"));
    // The scene name alone would not prove a restart, as the run also began on Menu; the captions
    // below show that it was built again in Spanish.
    EXPECT_EQ(st["scene"], "Menu");
    EXPECT_EQ(dumpedObject(st, "Btn-01-caption")["text"], "Tienda");
    EXPECT_EQ(dumpedObject(st, "Btn-03-caption")["text"], "Salir");
}

}  // namespace
}  // namespace discup::test
