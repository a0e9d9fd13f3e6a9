#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "teams/CpuLevel.h"

namespace discup {
namespace {

template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(s.substr(0, x), w) && parseNumber(s.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 16384 &&
           h <= 16384;
}

// "L,T,R,B": four pixel counts.
bool parseInsets(const std::string& s, Insets& out) {
    int v[4];
    std::size_t from = 0;
    for (int k = 0; k < 4; ++k) {
        const std::size_t comma = k < 3 ? s.find(',', from) : s.size();
        if (comma == std::string::npos) return false;
        if (!parseNumber(s.substr(from, comma - from), v[k]) || v[k] < 0 || v[k] > 4096) return false;
        from = comma + 1;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace

const char* versionText() { return "discup 0.1.0"; }

std::string usageText() {
    return "Usage: discup [options]\n"
           "  --scene NAME             start at this scene instead of the first one\n"
           "  --headless               no window, no GL, no audio device\n"
           "  --fps N                  headless frame rate (default 60)\n"
           "  --run-seconds S          quit after S seconds of unscaled time\n"
           "  --prefs PATH             preference store file (default $XDG_DATA_HOME/discup/prefs.sqlite3)\n"
           "  --seed N                 seed of the random generator\n"
           "  --script FILE            scripted input\n"
           "  --log FILE               also append the log to FILE\n"
           "  --screenshot-at T FILE   save the frame shown at unscaled time T as PNG (repeatable)\n"
           "  --window WxH             window size, also the headless screen size (default 1280x720)\n"
           "  --fullscreen             start in fullscreen\n"
           "  --gles                   window: an OpenGL ES 3.0 context instead of GL 3.3 core\n"
           "  --safe-area L,T,R,B      pixels kept clear at the window's left, top, right, bottom\n"
           "  --dump-state FILE        at exit, write the state of the running scene as JSON\n"
           "  --simulate N --levels A:B [--json]\n"
           "                           play N whole matches computer against computer (levels easy,\n"
           "                           normal, hard; A plays side 1) headless and print side 1's results\n"
           "  --help, --version\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            o.scene = v;
        } else if (a == "--fps") {
            if (!value(v)) return r;
            if (!parseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000) {
                r.error = "--fps needs a whole number from 1 to 1000, not '" + v + "'";
                return r;
            }
        } else if (a == "--run-seconds") {
            if (!value(v)) return r;
            double s = 0;
            if (!parseNumber(v, s) || !std::isfinite(s) || s < 0) {
                r.error = "--run-seconds needs a number of seconds >= 0, not '" + v + "'";
                return r;
            }
            o.runSeconds = s;
        } else if (a == "--prefs") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--prefs needs a file path";
                return r;
            }
            o.prefsPath = v;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint64_t s = 0;
            if (!parseNumber(v, s)) {
                r.error = "--seed needs a whole number >= 0, not '" + v + "'";
                return r;
            }
            o.seed = s;
        } else if (a == "--script") {
            if (!value(v)) return r;
            o.scriptPath = v;
        } else if (a == "--log") {
            if (!value(v)) return r;
            o.logPath = v;
        } else if (a == "--dump-state") {
            if (!value(v)) return r;
            o.dumpStatePath = v;
        } else if (a == "--window") {
            if (!value(v)) return r;
            if (!parseSize(v, o.width, o.height)) {
                r.error = "--window needs WIDTHxHEIGHT from 64x64 to 16384x16384, not '" + v + "'";
                return r;
            }
        } else if (a == "--safe-area") {
            if (!value(v)) return r;
            if (!parseInsets(v, o.safeArea)) {
                r.error = "--safe-area needs four whole numbers of pixels from 0 to 4096, L,T,R,B, not '" + v + "'";
                return r;
            }
        } else if (a == "--screenshot-at") {
            if (i + 2 >= args.size()) {
                r.error = "--screenshot-at needs a time and a file";
                return r;
            }
            Screenshot s;
            const std::string t = args[++i];
            s.file = args[++i];
            if (!parseNumber(t, s.at) || !std::isfinite(s.at) || s.at < 0) {
                r.error = "--screenshot-at needs a time in seconds >= 0, not '" + t + "'";
                return r;
            }
            o.screenshots.push_back(s);
        } else if (a == "--simulate") {
            if (!value(v)) return r;
            int n = 0;
            if (!parseNumber(v, n) || n < 1 || n > 1000000) {
                r.error = "--simulate needs a number of matches from 1 to 1000000, not '" + v + "'";
                return r;
            }
            o.simulate = n;
        } else if (a == "--levels") {
            if (!value(v)) return r;
            const auto colon = v.find(':');
            if (colon == std::string::npos || !parseCpuLevel(v.substr(0, colon)) || !parseCpuLevel(v.substr(colon + 1))) {
                r.error = "--levels needs two of easy, normal, hard as A:B, not '" + v + "'";
                return r;
            }
            o.levels = v;
        } else if (a == "--json") {
            o.json = true;
        } else {
            r.error = "unknown option '" + a + "' (see --help)";
            return r;
        }
    }
    if (o.simulate && !o.levels) r.error = "--simulate needs --levels A:B";
    else if (!o.simulate && (o.levels || o.json)) r.error = "--levels and --json go with --simulate";
    return r;
}

}  // namespace discup
