/*
 * Reads the release's settings text into one checked object and keeps the copy in force. The load
 * function hands the file's text to parse, which looks up each line's name in a single table; the
 * row found there names the validator for the value and the member that receives it. A rejected
 * value is logged and leaves its member empty. Loading and setting both assign to one
 * function-local object, so a reference obtained earlier shows the new values afterwards.
 */
#include "ads/DeploymentSettings.h"

#include <array>
#include <cctype>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace discup {
namespace {

constexpr const char* kFileName = "deployment.cfg";

enum class Kind { Address, AdUnit, Keyword, Uuid, Relay };

struct Field {
    std::string_view name;
    std::string DeploymentSettings::*value;
    Kind kind;
    std::string_view whatStops;  // said in the error line of a bad value
    bool optional = false;       // a release without it is not an error
};

// Keep the count equal to the rows: a surplus row does not compile, while a missing one leaves an
// entry with an empty name that parse reports as missing.
constexpr std::array<Field, 8> kFields{{
    {"privacyPolicyPage", &DeploymentSettings::privacyPolicyPage, Kind::Address, "the privacy-policy page"},
    {"storePage", &DeploymentSettings::storePage, Kind::Address, "the store page"},
    {"developerPage", &DeploymentSettings::developerPage, Kind::Address, "the developer page"},
    {"worldAdUnitId", &DeploymentSettings::worldAdUnitId, Kind::AdUnit, "the world screens' adverts"},
    {"worldCupTowAdUnitId", &DeploymentSettings::worldCupTowAdUnitId, Kind::AdUnit, "the WorldCupTow screens' adverts"},
    {"adRequestKeyword", &DeploymentSettings::adRequestKeyword, Kind::Keyword, "the direct adverts"},
    {"pushAppId", &DeploymentSettings::pushAppId, Kind::Uuid, "push notifications"},
    {"relayServer", &DeploymentSettings::relayServer, Kind::Relay, "online play through a relay", true},
}};

bool valid(Kind kind, std::string_view v) {
    switch (kind) {
        case Kind::Address:
            return DeploymentSettings::isSecureAddress(v);
        case Kind::AdUnit:
            return DeploymentSettings::isAdUnitId(v);
        case Kind::Keyword:
            return DeploymentSettings::isKeyword(v);
        case Kind::Uuid:
            return DeploymentSettings::isUuid(v);
        case Kind::Relay:
            return DeploymentSettings::isRelayAddress(v);
    }
    return false;
}

// Also drops the carriage return that a CRLF file leaves at the end of a line. The casts are
// needed because isspace is undefined for negative char values.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// True for empty text as well, so callers must settle the length themselves.
bool digits(std::string_view s) {
    for (unsigned char c : s)
        if (!std::isdigit(c)) return false;
    return true;
}

DeploymentSettings& current() {
    static DeploymentSettings s;
    return s;
}

}  // namespace

bool DeploymentSettings::isAdUnitId(std::string_view id) {
    constexpr std::string_view prefix = "ca-app-pub-";
    // 11 prefix characters, 16 digits at 11 to 26, the slash at 27 and 10 digits from 28 make 38.
    // The size test comes first because the later indexes rely on it.
    return id.size() == 38 && id.substr(0, prefix.size()) == prefix && digits(id.substr(11, 16)) && id[27] == '/' &&
           digits(id.substr(28));
}

bool DeploymentSettings::isUuid(std::string_view id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        // Groups of 8, 4, 4, 4 and 12 put the dashes at 8, 13, 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

bool DeploymentSettings::isSecureAddress(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    if (address.size() <= scheme.size() || address.substr(0, scheme.size()) != scheme) return false;
    // Bytes from 0x7f up are refused too, so non-ASCII characters must be written percent-encoded.
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

bool DeploymentSettings::isRelayAddress(std::string_view address) {
    // Splitting at the last colon leaves any earlier one in the host part, where the character
    // test refuses it; a bare IPv6 address therefore fails.
    const std::size_t colon = address.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == address.size() || address.size() > 253)
        return false;
    for (unsigned char c : address.substr(0, colon))
        if (!std::isalnum(c) && c != '.' && c != '-') return false;
    const std::string_view port = address.substr(colon + 1);
    // At most five digits, 99999, keeps stoi within int; the test above has already ruled out an
    // empty port, on which stoi would throw.
    if (port.size() > 5 || !digits(port)) return false;
    const int n = std::stoi(std::string(port));
    return n >= 1 && n <= 65535;
}

bool DeploymentSettings::isKeyword(std::string_view keyword) {
    if (keyword.empty() || keyword.size() > 64) return false;
    for (unsigned char c : keyword)
        if (!std::isalnum(c) && c != ' ' && c != '-' && c != '_') return false;
    return true;
}

namespace {

// Logs the first kShown errors of a file; the rest are counted into one line at the end.
class ErrorLines {
public:
    static constexpr int kShown = 20;
    explicit ErrorLines(std::string_view source) : source_(source) {}
    // Runs when parse returns, so the summary follows the missing-setting errors too: 25 errors
    // give 20 lines and then "… and 5 more errors".
    ~ErrorLines() {
        if (count_ > kShown)
            Log::error("… and " + std::to_string(count_ - kShown) + " more errors in " + std::string(source_));
    }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    void operator()(const std::string& line) {
        if (++count_ <= kShown) Log::error(line);
    }

private:
    std::string_view source_;
    int count_ = 0;
};

}  // namespace

DeploymentSettings DeploymentSettings::parse(std::string_view text, std::string_view source) {
    DeploymentSettings out;
    const std::string where = "Deployment settings (" + std::string(source) + ")";
    ErrorLines error(source);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte-order mark
    std::set<std::string_view> seen;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        // The first '=' splits the line, so a value may contain more of them, as an address with
        // ?id=5 does.
        const std::size_t eq = line.find('=');
        const std::string at = where + " line " + std::to_string(lineNumber);
        if (eq == std::string_view::npos) {
            error(at + ": not a \"name = value\" line");
            continue;
        }
        const std::string_view name = trim(line.substr(0, eq));
        const std::string_view value = trim(line.substr(eq + 1));
        const Field* field = nullptr;
        for (const Field& f : kFields)
            if (f.name == name) field = &f;
        if (!field) {
            error(at + ": unknown setting \"" + std::string(name) + "\"");
            continue;
        }
        // Recorded before the value is checked, so a bad value is reported once and not again as
        // missing at the end.
        if (!seen.insert(field->name).second) {
            error(at + ": " + std::string(name) + " is set twice; the first value stays");
            continue;
        }
        // Each validator refuses empty text, so "name =" is an error even for the optional
        // setting.
        if (!valid(field->kind, value)) {
            error(at + ": bad value for " + std::string(name) + "; " + std::string(field->whatStops) + " stay off");
            continue;
        }
        out.*(field->value) = std::string(value);
    }
    for (const Field& f : kFields)
        if (!seen.contains(f.name) && !f.optional)
            error(where + ": " + std::string(f.name) + " is missing; " + std::string(f.whatStops) + " stay off");
    return out;
}

const std::string& DeploymentSettings::adUnitId(AdUnit unit) const {
    static const std::string none;
    switch (unit) {
        case AdUnit::World:
            return worldAdUnitId;
        case AdUnit::WorldCupTow:
            return worldCupTowAdUnitId;
        case AdUnit::None:
            break;
    }
    return none;
}

const DeploymentSettings& deploymentSettings() { return current(); }

void loadDeploymentSettings() {
    std::string text;
    if (!Resources::readText(kFileName, text)) {
        Log::error("Deployment settings: cannot read " + Resources::dir() + "/" + kFileName +
                   "; web pages, adverts and push stay off");
        // Clears what an earlier load or set left, so a failed read does not keep old values in
        // force.
        current() = {};
        return;
    }
    current() = DeploymentSettings::parse(text, kFileName);
}

// Takes the values as given, without the checks of parse.
void setDeploymentSettings(DeploymentSettings settings) { current() = std::move(settings); }

}  // namespace discup
