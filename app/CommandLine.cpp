/*
 * Turns the argument list into options, notes and at most one error text. One table drives it: a
 * row holds an option's spelling, its value words, its help line and the function that checks and
 * stores its values, and both the parser and the usage text walk those rows. Parsing stops at the
 * first bad argument. Combinations are checked after the whole list has been read, since options
 * may come in any order, and notes about options without effect are added only when no error was
 * found.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <string_view>

#include "app/Simulate.h"
#include "computer/CpuLevel.h"
#if DISCUP_ONLINE
#include "net/RoomCode.h"
#include "net/Transport.h"
#endif

namespace discup {
namespace {

// from_chars must consume the whole text, so "60fps" stops at 'f' and fails, as does empty text.
// Leading spaces and '+' are refused, an overflow comes back as an error code, and the locale
// plays no part.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// A whole number from `lo` to `hi`; `out` is left alone when `s` is not one.
bool parseInRange(const std::string& s, int lo, int hi, int& out) {
    int n = 0;
    if (!parseNumber(s, n) || n < lo || n > hi) return false;
    out = n;
    return true;
}

// An online address "HOST:PORT" and a room code, as --join and --server take them (a build
// without online play takes any text with a colon, and then says it has no online play).
bool isHostPort(const std::string& s) {
#if DISCUP_ONLINE
    return net::parseHostPort(s).has_value();
#else
    return s.find(':') != std::string::npos;
#endif
}
bool isRoomCode(const std::string& s) {
#if DISCUP_ONLINE
    return net::parseRoomCode(s).has_value();
#else
    return s.size() == 7;
#endif
}

bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    // "1280x720" splits at the first 'x' into 1280 and 720; a second 'x' stays in the height and
    // fails there. The width is already stored when the height is bad, so the caller must stop on
    // false.
    return parseInRange(s.substr(0, x), 64, 16384, w) && parseInRange(s.substr(x + 1), 64, 16384, h);
}

// "L,T,R,B": four pixel counts.
bool parseInsets(const std::string& s, Insets& out) {
    int v[4];
    std::size_t from = 0;
    for (int k = 0; k < 4; ++k) {
        // The first three numbers end at a comma and the fourth at the end of the text, so
        // "0,44,0,34" passes while a fifth number leaves a comma in the last piece, which is then
        // not a number.
        const std::size_t comma = k < 3 ? s.find(',', from) : s.size();
        if (comma == std::string::npos) return false;
        if (!parseInRange(s.substr(from, comma - from), 0, 4096, v[k])) return false;
        from = comma + 1;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Reads an option's values (as many as its `values` has words) into the options; returns the
// one-line reason when they are bad, else "".
using Apply = std::string (*)(Options& o, std::span<const std::string> v);

struct OptionSpec {
    const char* name;
    const char* values;  // shown in the usage text, one word per value ("T FILE"); empty for a flag
    const char* help;
    // A plain function pointer, so the rows' lambdas must capture nothing. They may index v
    // without a size test, because the parser checks the number of values before calling.
    Apply apply;
    const char* missing = nullptr;  // the reason when values are missing; else "<name> needs a value"
    const char* alias = nullptr;    // another spelling
};

// Every option, in the order the usage text lists them. An option is one row.
const OptionSpec kOptions[] = {
    {"--scene", "NAME", "start at this scene instead of the first one (scene names below)",
     [](Options& o, auto v) {
         o.scene = v[0];
         return std::string();
     }},
    {"--headless", "", "no window, no GL, no audio device",
     [](Options& o, auto) {
         o.headless = true;
         return std::string();
     }},
    {"--fps", "N", "headless frame rate (default 60)",
     [](Options& o, auto v) {
         if (!parseInRange(v[0], 1, 1000, o.fps))
             return "--fps needs a whole number from 1 to 1000, not '" + v[0] + "'";
         return std::string();
     }},
    {"--run-seconds", "S", "quit after S seconds of unscaled time",
     [](Options& o, auto v) {
         double s = 0;
         // from_chars also reads "inf" and "nan" for a double, and nan < 0 is false, so the finite
         // test is what refuses them.
         if (!parseNumber(v[0], s) || !std::isfinite(s) || s < 0)
             return "--run-seconds needs a number of seconds >= 0, not '" + v[0] + "'";
         o.runSeconds = s;
         return std::string();
     }},
    {"--prefs", "PATH", "preference store file (default $XDG_DATA_HOME/discup/prefs.sqlite3)",
     [](Options& o, auto v) {
         if (v[0].empty()) return std::string("--prefs needs a file path");
         o.prefsPath = v[0];
         return std::string();
     }},
    {"--seed", "N", "seed of the random generator",
     [](Options& o, auto v) {
         std::uint64_t s = 0;
         // With an unsigned type from_chars takes no minus sign, so "-1" is refused instead of
         // wrapping to a huge seed.
         if (!parseNumber(v[0], s)) return "--seed needs a whole number >= 0, not '" + v[0] + "'";
         o.seed = s;
         return std::string();
     }},
    {"--script", "FILE", "scripted input (see README.md)",
     [](Options& o, auto v) {
         if (v[0].empty()) return std::string("--script needs a file path");
         o.scriptPath = v[0];
         return std::string();
     }},
    {"--log", "FILE", "also append the log to FILE",
     [](Options& o, auto v) {
         // An empty path would turn the log file off without a word.
         if (v[0].empty()) return std::string("--log needs a file path");
         o.logPath = v[0];
         return std::string();
     }},
    {"--screenshot-at", "T FILE", "save the frame shown at unscaled time T as PNG (repeatable)",
     [](Options& o, auto v) {
         Screenshot s;
         s.file = v[1];
         if (s.file.empty()) return std::string("--screenshot-at needs a file path");
         if (!parseNumber(v[0], s.at) || !std::isfinite(s.at) || s.at < 0)
             return "--screenshot-at needs a time in seconds >= 0, not '" + v[0] + "'";
         o.screenshots.push_back(s);
         return std::string();
     },
     "--screenshot-at needs a time and a file"},
    {"--window", "WxH", "window size, also the headless screen size (default 1280x720)",
     [](Options& o, auto v) {
         if (!parseSize(v[0], o.width, o.height))
             return "--window needs WIDTHxHEIGHT from 64x64 to 16384x16384, not '" + v[0] + "'";
         return std::string();
     }},
    {"--fullscreen", "", "start in fullscreen",
     [](Options& o, auto) {
         o.fullscreen = true;
         return std::string();
     }},
    {"--gles", "", "window: an OpenGL ES 3.0 context instead of GL 3.3 core",
     [](Options& o, auto) {
         o.gles = true;
         return std::string();
     }},
    {"--safe-area", "L,T,R,B", "pixels kept clear at the window's left, top, right, bottom",
     [](Options& o, auto v) {
         if (!parseInsets(v[0], o.safeArea))
             return "--safe-area needs four whole numbers of pixels from 0 to 4096, L,T,R,B, not '" + v[0] + "'";
         return std::string();
     }},
    {"--dump-state", "FILE", "at exit, write the state of the running scene as JSON",
     [](Options& o, auto v) {
         // Refused here, not found out when the whole run has been played.
         if (v[0].empty()) return std::string("--dump-state needs a file path");
         o.dumpStatePath = v[0];
         return std::string();
     }},
    {"--simulate", "N", "play N whole matches of two players (--levels), headless, and print the first one's results",
     [](Options& o, auto v) {
         int n = 0;
         if (!parseInRange(v[0], 1, 1000000, n))
             return "--simulate needs a number of matches from 1 to 1000000, not '" + v[0] + "'";
         o.simulate = n;
         return std::string();
     }},
    {"--levels", "A:B",
     "with --simulate: the two players (levels easy, normal, hard; stand-ins for a person idle, naive, careful, "
     "a measuring tool that no menu offers), A on side 1 in half the matches; A's results are printed",
     [](Options& o, auto v) {
         const auto colon = v[0].find(':');
         // "easy:hard" splits at the first colon into "easy" and "hard". Both halves are parsed
         // here just to refuse bad names early; the text itself is what is kept.
         if (colon == std::string::npos || !parseSimPlayer(v[0].substr(0, colon)) ||
             !parseSimPlayer(v[0].substr(colon + 1)))
             return "--levels needs two of easy, normal, hard, idle, naive, careful as A:B, not '" + v[0] + "'";
         o.levels = v[0];
         return std::string();
     }},
    {"--jobs", "K", "with --simulate: play on K processes at once (default: one per processor); the same results",
     [](Options& o, auto v) {
         int n = 0;
         if (!parseInRange(v[0], 1, 1024, n)) return "--jobs needs a number from 1 to 1024, not '" + v[0] + "'";
         o.jobs = n;
         return std::string();
     }},
    {"--json", "", "with --simulate: print one JSON object instead of a table",
     [](Options& o, auto) {
         o.json = true;
         return std::string();
     }},
    {"--host", "", "host an online match (with --server: through that relay, logs \"Room code: CODE\")",
     [](Options& o, auto) {
         o.host = true;
         return std::string();
     }},
    {"--join", "CODE|ADDR:PORT", "join an online match as side 2: a room code (with --server) or the host's address",
     [](Options& o, auto v) {
         // Either form is accepted at this point; whether a room code also has its --server can be
         // told only after the whole list is read.
         if (!isHostPort(v[0]) && !isRoomCode(v[0]))
             return "--join needs a room code of 7 letters and digits or ADDR:PORT, not '" + v[0] + "'";
         o.join = v[0];
         return std::string();
     }},
    {"--server", "ADDR:PORT", "with --host or --join: the relay (discup-server, port 7777)",
     [](Options& o, auto v) {
         if (!isHostPort(v[0])) return "--server needs ADDR:PORT, not '" + v[0] + "'";
         o.server = v[0];
         return std::string();
     }},
    {"--port", "P", "with --host and no --server: the UDP port to listen on (default 7778)",
     [](Options& o, auto v) {
         int n = 0;
         if (!parseInRange(v[0], 1, 65535, n)) return "--port needs a port from 1 to 65535, not '" + v[0] + "'";
         o.port = n;
         return std::string();
     }},
    {"--match-seconds", "S", "with --host, headless only, a test aid: the online match lasts S seconds",
     [](Options& o, auto v) {
         double f = 0.0;
         // The range is tested on the double, before it is narrowed to float.
         if (!parseNumber(v[0], f) || !std::isfinite(f) || f < 1.0 || f > 3600.0)
             return "--match-seconds needs seconds from 1 to 3600, not '" + v[0] + "'";
         o.matchSeconds = static_cast<float>(f);
         return std::string();
     }},
    {"--real-time", "", "headless only, a measuring aid: frames keep to real time, as an online run's do",
     [](Options& o, auto) {
         o.realTime = true;
         return std::string();
     }},
    {"--help", "", "print this text and the scene names",
     [](Options& o, auto) {
         o.help = true;
         return std::string();
     },
     nullptr, "-h"},
    {"--version", "", "print the version",
     [](Options& o, auto) {
         o.version = true;
         return std::string();
     }},
};

// Counts the words of the usage text's value column: "T FILE" has one space and gives 2, "WxH"
// gives 1, an empty text 0. Adding a space to that wording would therefore change how many
// arguments the option takes.
std::size_t valueCount(const OptionSpec& spec) {
    const std::string_view v = spec.values;
    if (v.empty()) return 0;
    std::size_t n = 1;
    for (char c : v) n += c == ' ';
    return n;
}

// Compares whole spellings, so "--fps=30" is not found. The pointer refers to a row of the
// constant table and is null for an unknown option.
const OptionSpec* find(const std::string& arg) {
    for (const OptionSpec& spec : kOptions)
        if (arg == spec.name || (spec.alias && arg == spec.alias)) return &spec;
    return nullptr;
}

// An option's spelling, or what a mistyped one looks like: "--" and anything after it. ("-1" is a value.)
bool looksLikeOption(const std::string& arg) { return arg.starts_with("--") || find(arg); }

}  // namespace

const char* versionText() { return "discup " DISCUP_VERSION; }

// Replaces line breaks, tabs and other control bytes by visible escapes, so that a quoted argument
// cannot spread a message over several lines.
std::string oneLine(const std::string& reason) {
    // Indexed by half a byte, 0 to 15: byte 0x1b takes kHex[1] and kHex[11] and is written \x1b.
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(reason.size());
    for (const char c : reason) {
        // Through unsigned char the bytes of non-ASCII UTF-8 characters count as 0x80 and up and
        // pass unchanged; a signed char would be negative and land in the escape branch below.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (u < 0x20 || u == 0x7f)
            out += std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
        else
            out += c;
    }
    return out;
}

std::string usageText(const std::vector<std::string>& sceneNames) {
    std::string out = "Usage: discup [options]\n";
    for (const OptionSpec& spec : kOptions) {
        std::string left = "  ";
        left += spec.name;
        if (spec.alias) (left += ", ") += spec.alias;
        if (*spec.values) (left += " ") += spec.values;
        // Aligns the help column at 26: "  --fps N" has 9 characters and gets 17 spaces. A longer
        // left side still gets one space, and the test keeps the unsigned subtraction from
        // wrapping.
        left.append(left.size() < 26 ? 26 - left.size() : 1, ' ');
        ((out += left) += spec.help) += '\n';
    }
    if (!sceneNames.empty()) {
        out += "Scenes:\n";
        std::size_t column = 0;
        for (const std::string& name : sceneNames) {
            // The column > 0 test keeps a name that is too long by itself from producing an empty
            // line before it.
            if (column > 0 && column + name.size() + 1 > 100) {
                out += '\n';
                column = 0;
            }
            out += column == 0 ? "  " : " ";
            out += name;
            // column still has its old value on the right, so the first name adds its two-space
            // indent: two five-letter names give 7, then 13.
            column += name.size() + (column == 0 ? 2 : 1);
        }
        out += '\n';
    }
    return out;
}

// Expects the arguments without the program's name, since the first one is already looked up as an
// option. A repeated option is applied again, so for single values the last one wins.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    // Table spellings in order of first use, so "-h" is recorded as "--help" and a repeated option
    // appears once; the notes at the end are built from it.
    std::vector<std::string_view> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionSpec* spec = find(args[i]);
        if (!spec) {
            r.error = "unknown option '" + args[i] + "' (see --help)";
            return r;
        }
        if (std::find(given.begin(), given.end(), spec->name) == given.end()) given.push_back(spec->name);
        // A value that is missing, or that is another option ("--prefs --headless"), is missing.
        const std::size_t n = valueCount(*spec);
        const std::string missing = spec->missing ? spec->missing : args[i] + " needs a value";
        // "--fps -1" gets past this loop, because "-1" does not look like an option, and is
        // refused by the range check with its own message.
        for (std::size_t k = i + 1; k <= i + n; ++k) {
            if (k >= args.size()) {
                r.error = missing;
                return r;
            }
            if (looksLikeOption(args[k])) {
                r.error = missing + ", not the option '" + args[k] + "'";
                return r;
            }
        }
        r.error = spec->apply(r.options, std::span<const std::string>(args).subspan(i + 1, n));
        if (!r.error.empty()) return r;
        // Skips the values; the loop's own step moves past the option.
        i += n;
    }
    Options& o = r.options;
    // The chain reports the first rule that fails, so its order picks the message: "--simulate 5
    // --host" is told about --levels, not about online play. A new rule may rely on the ones above
    // it having passed.
    if (o.simulate && !o.levels)
        r.error = "--simulate needs --levels A:B";
    else if (!o.simulate && (o.levels || o.json || o.jobs))
        r.error = "--levels, --jobs and --json go with --simulate";
    else if (o.host && o.join)
        r.error = "--host and --join go one at a time";
    else if (!o.online() && (o.server || o.port))
        r.error = "--server and --port go with --host or --join";
    else if (o.port && (o.join || o.server))
        r.error = "--port goes with --host without --server";
    else if (o.join && !isHostPort(*o.join) && !o.server)
        r.error = "--join CODE needs --server ADDR:PORT";
    else if (o.online() && o.simulate)
        r.error = "--simulate plays on this machine only";
    else if (o.matchSeconds && !o.online())
        r.error = "--match-seconds goes with --host or --join (it shortens an online match)";
    else if (o.matchSeconds && !o.headless)
        r.error = "--match-seconds is for headless runs";
    else if (o.realTime && !o.headless)
        r.error = "--real-time is for headless runs (a window keeps to real time already)";
    if (!r.error.empty()) return r;

    // The simulator plays whole matches of its own, headless, at its own frame rate, on stores of its own; a
    // headless run draws nothing, so it has no picture to save and no context to ask for.
    static constexpr std::string_view kUnusedBySimulator[] = {
        "--scene",  "--fps",        "--run-seconds", "--prefs",     "--script",     "--screenshot-at",
        "--window", "--fullscreen", "--gles",        "--safe-area", "--dump-state", "--real-time"};
    static constexpr std::string_view kUnusedHeadless[] = {"--screenshot-at", "--gles"};
    // Walks the options in the order they were given and joins those on the list with commas; an
    // empty result means there is nothing to note.
    auto givenAmong = [&given](std::span<const std::string_view> unused) {
        std::string names;
        for (std::string_view name : given)
            if (std::find(unused.begin(), unused.end(), name) != unused.end())
                (names += names.empty() ? "" : ", ") += name;
        return names;
    };
    // The simulator's list is tried first and also holds the two headless entries, so a run with
    // both --simulate and --headless gets one note. A windowed run gets an empty list.
    const std::string unused = givenAmong(o.simulate   ? kUnusedBySimulator
                                          : o.headless ? kUnusedHeadless
                                                       : std::span<const std::string_view>());
    if (!unused.empty())
        r.notes.push_back((o.simulate ? "--simulate plays matches of its own" : "a headless run draws nothing") +
                          std::string(" and does nothing with ") + unused);
    // A note and not an error: the option passed the checks above because it goes with either side
    // of an online match.
    if (o.matchSeconds && o.join)
        r.notes.push_back("--match-seconds is the host's to set: this game plays the length the host chose");
    return r;
}

}  // namespace discup
