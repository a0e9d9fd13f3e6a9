#include "platform/core/Log.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

namespace discup {
namespace {

struct LogState {
    std::unique_ptr<std::ofstream> file;
    std::string filePath;
    bool fileFailed = false;
    std::function<void(const std::string&)> sink;
    bool quiet = false;
};

LogState& state() {
    static LogState s;
    return s;
}

void write(const char* level, std::string_view text) {
    std::string line;
    line.reserve(text.size() + 10);
    line += '[';
    line += level;
    line += "] ";
    line += text;
    LogState& s = state();
    if (!s.quiet) std::cerr << line << '\n';
    if (s.file) {
        errno = 0;
        *s.file << line << '\n';
        s.file->flush();
        if (!*s.file) {
            const int e = errno;
            s.file.reset();
            s.fileFailed = true;
            const std::string failed = "[error] Cannot write the log file " + s.filePath +
                                       (e ? std::string(" (") + std::strerror(e) + ")" : std::string()) +
                                       "; the lines after this one go to stderr only";
            std::cerr << failed << '\n';
            if (s.sink) s.sink(failed);
        }
    }
    if (s.sink) s.sink(line);
}

}  // namespace

void Log::info(std::string_view text) { write("info", text); }
void Log::error(std::string_view text) { write("error", text); }

bool Log::setFile(const std::string& path) {
    LogState& s = state();
    s.file.reset();
    s.fileFailed = false;
    s.filePath = path;
    if (path.empty()) return true;
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*f) return false;
    s.file = std::move(f);
    return true;
}

bool Log::fileFailed() { return state().fileFailed; }

void Log::setSink(std::function<void(const std::string&)> sink) { state().sink = std::move(sink); }
void Log::setQuiet(bool quiet) { state().quiet = quiet; }

namespace {

// A float's shortest decimal form: `digits` (no leading zero) times 10^(exponent - digits + 1).
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Reads "d.ddde±x" as printf's %e writes it.
Decimal fromScientific(const char* text) {
    Decimal d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    if (*p == 'e') d.exponent = std::atoi(p + 1);
    return d;
}

std::string scientific(const Decimal& d) {
    std::string s = d.digits.substr(0, 1);
    if (d.digits.size() > 1) s += "." + d.digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return s + exp;
}

// A whole number prints exactly (as to_chars does: 9999998976, not 9999999000); its length is the
// same either way, so the choice between fixed and scientific is not changed by it.
std::string fixed(const Decimal& d, float value) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= n - 1) {
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        return whole;
    }
    if (d.exponent >= 0)
        return d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
               d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
}

bool readsBackAs(const Decimal& d, float value) { return std::strtof(scientific(d).c_str(), nullptr) == value; }

// The same digits one unit higher or lower in the last place (a carry or borrow may change the
// count of digits, as 9.9 -> 10 or 1.0 -> 0.99 at the same length).
Decimal nextTo(Decimal d, int step) {
    int i = static_cast<int>(d.digits.size()) - 1;
    if (step > 0) {
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exponent;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    } else {
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '0') d.digits[static_cast<std::size_t>(i--)] = '9';
        if (i >= 0) --d.digits[static_cast<std::size_t>(i)];
        if (d.digits[0] == '0') {
            d.digits.erase(d.digits.begin());
            d.digits.push_back('9');
            --d.exponent;
        }
    }
    return d;
}

// The fewest significant digits that read back as `value` (a positive finite float), the
// closest to it among those.
Decimal shortestDigits(float value) {
    char buf[48];
    for (int precision = 1; precision < 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(value));
        const Decimal rounded = fromScientific(buf);
        if (readsBackAs(rounded, value)) return rounded;
        // The nearest decimal of this length may fall outside the float's rounding interval while
        // a neighbour lies inside it (the interval is lopsided at a power of two).
        for (int step : {1, -1}) {
            const Decimal other = nextTo(rounded, step);
            if (!other.digits.empty() && other.digits.size() == rounded.digits.size() && readsBackAs(other, value))
                return other;
        }
    }
    std::snprintf(buf, sizeof buf, "%.8e", static_cast<double>(value));
    return fromScientific(buf);
}

}  // namespace

// As std::to_chars writes a float without a format: the shortest text that reads back as the same
// float, fixed or scientific, whichever is shorter (fixed on a tie).
std::string formatNumber(float value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
#else
    return formatNumberByDigits(value);
#endif
}

std::string formatNumberByDigits(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0.0f) return sign + "0";
    const Decimal d = shortestDigits(std::fabs(value));
    Decimal trimmed = d;
    while (trimmed.digits.size() > 1 && trimmed.digits.back() == '0') trimmed.digits.pop_back();
    const std::string f = fixed(trimmed, std::fabs(value)), e = scientific(trimmed);
    return sign + (f.size() <= e.size() ? f : e);
}

std::string formatVector(const glm::vec3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

}  // namespace discup
