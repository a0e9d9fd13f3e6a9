/*
 * Parses a timed script and plays it into InputState. parse refuses the whole script at the first
 * faulty line, so startLine can read its arguments without checking them again. Each call of apply
 * first carries on what earlier calls left open, then starts the lines now due. A tap, flick or
 * drag presses button 0 at once and leaves an Action behind, which advance moves along on the
 * following calls; this puts a tap's or flick's press and release into different frames.
 */
#include "platform/input/Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/Services.h"

namespace discup {
namespace {

// Flick and drag paths run in this z plane, whatever the object's own z is.
constexpr float kPointerPlaneZ = -0.5f;

// The whole word must be a finite number: "1.5x" fails because parsing stops before the end, and
// "inf" parses but is refused by isfinite.
bool toDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

bool toInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// Both bounds are inclusive and count the words after the verb. startLine indexes into args
// relying on them.
struct VerbShape {
    const char* verb;
    int minArgs;
    int maxArgs;
};
constexpr VerbShape kVerbs[] = {
    {"tap", 1, 1},   {"flick", 3, 4}, {"drag", 4, 4},    {"press", 2, 2}, {"move", 2, 2}, {"release", 2, 2},
    {"touch", 4, 4}, {"key", 1, 1},   {"keydown", 1, 1}, {"keyup", 1, 1}, {"quit", 0, 0},
};

std::string checkLine(const Script::Line& l) {
    const VerbShape* shape = nullptr;
    for (const auto& v : kVerbs)
        if (l.verb == v.verb) shape = &v;
    if (!shape) return "unknown verb '" + l.verb + "'";
    const int n = static_cast<int>(l.args.size());
    if (n < shape->minArgs || n > shape->maxArgs) return "wrong number of arguments for '" + l.verb + "'";
    double d;
    int i;
    auto numbersFrom = [&](std::size_t first, std::size_t last) {
        for (std::size_t k = first; k < last && k < l.args.size(); ++k)
            if (!toDouble(l.args[k], d)) return false;
        return true;
    };
    if (l.verb == "flick" && !numbersFrom(1, l.args.size())) return "flick needs numbers DX DY [DUR]";
    if (l.verb == "drag" && !numbersFrom(1, 4)) return "drag needs numbers X Y DUR";
    if ((l.verb == "press" || l.verb == "move" || l.verb == "release") && !numbersFrom(0, 2))
        return l.verb + " needs pixel numbers X Y";
    if (l.verb == "touch") {
        if (l.args[0] != "begin" && l.args[0] != "move" && l.args[0] != "end") return "touch needs begin, move or end";
        if (!toInt(l.args[1], i) || !numbersFrom(2, 4)) return "touch needs ID X Y numbers";
    }
    if ((l.verb == "key" || l.verb == "keydown" || l.verb == "keyup") && keyFromName(l.args[0]) == Key::Unknown)
        return "unknown key '" + l.args[0] + "'";
    return {};
}

// Splits a line into words at blanks; a word in double quotes may hold blanks ("Main Camera") and
// '#' outside quotes starts a comment. Returns why the line cannot be split, or nothing.
std::string splitWords(const std::string& line, std::vector<std::string>& words) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '#') break;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '"') {
            // The text tap "Main Camera" gives the words tap and Main Camera; a '#' between the
            // quotes is part of the name.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return "a quoted name has no closing quote";
            words.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#')
                return "a quoted name must be followed by a blank";
        } else {
            std::size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) && line[end] != '#' &&
                   line[end] != '"')
                ++end;
            if (end < line.size() && line[end] == '"') return "a quote inside a word";
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return {};
}

double num(const std::string& s) {
    double d = 0.0;
    toDouble(s, d);
    return d;
}

// Flips y, then takes off the view's inset: in a window 600 high with originY 50, y = 100 becomes
// 600 - 100 - 50 = 450.
glm::vec2 fromTopLeft(double x, double y) {
    // Script pixels are the window's; the game's view may start inside it (a safe-area inset).
    return glm::vec2(static_cast<float>(x - Screen::originX()),
                     static_cast<float>(Screen::windowHeight() - y - Screen::originY()));
}

std::optional<glm::vec2> toScreen(const glm::vec3& world) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const glm::vec3 s = cam->worldToScreenPoint(world);
    return glm::vec2(s.x, s.y);
}

}  // namespace

std::optional<Script> Script::parse(const std::string& text, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    double last = 0.0;
    while (std::getline(in, raw)) {
        // Counts blank and comment lines too, so that messages name the line as an editor shows
        // it.
        ++number;
        std::vector<std::string> words;
        if (std::string why = splitWords(raw, words); !why.empty()) {
            error = "script line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        if (words.empty()) continue;
        Line line;
        line.number = number;
        if (!toDouble(words[0], line.time) || line.time < 0.0) {
            error = "script line " + std::to_string(number) + ": '" + words[0] + "' is not a time in seconds";
            return std::nullopt;
        }
        if (words.size() < 2) {
            error = "script line " + std::to_string(number) + ": missing verb";
            return std::nullopt;
        }
        line.verb = words[1];
        line.args.assign(words.begin() + 2, words.end());
        if (std::string why = checkLine(line); !why.empty()) {
            error = "script line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        last = std::max(last, line.time);
        script.lines_.push_back(std::move(line));
    }
    // Lines may be written in any order. The sort must be stable: a press and a release with the
    // same time have to stay in file order.
    std::stable_sort(script.lines_.begin(), script.lines_.end(),
                     [](const Line& a, const Line& b) { return a.time < b.time; });
    return script;
}

std::optional<Script> Script::load(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "script " + path + " is not a regular file";
        return std::nullopt;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    // Read one byte past the cap, so that a file that grows while it is read is caught too.
    std::string text(kMaxBytes + 1, '\0');
    // A file shorter than the buffer makes read fail at its end, but gcount still holds the number
    // of bytes that arrived and resize cuts off the rest.
    f.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(f.gcount()));
    if (text.size() > kMaxBytes) {
        error = "script " + path + " is larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MB";
        return std::nullopt;
    }
    return parse(text, error);
}

// A script whose last line is a key is finished only once a further apply has released that key.
bool Script::finished() const { return next_ >= lines_.size() && active_.empty() && pendingKeyUps_.empty(); }

// The order matters: starting new lines first would let advance release a tap in the same call
// that pressed it, and the game would see no frame with the button held. After a long frame
// several lines can be due at once; they start in time order.
void Script::apply(double now) {
    InputState& in = InputState::get();
    for (int k : pendingKeyUps_) in.key(static_cast<Key>(k), false);
    pendingKeyUps_.clear();
    for (Action& a : active_) advance(a, now);
    // advance marks a finished action with a negative stage; erasing it inside the loop would
    // upset the iteration.
    active_.erase(std::remove_if(active_.begin(), active_.end(), [](const Action& a) { return a.stage < 0; }),
                  active_.end());
    while (next_ < lines_.size() && lines_[next_].time <= now + 1e-9) startLine(lines_[next_++], now);
}

void Script::startLine(const Line& l, double now) {
    InputState& in = InputState::get();
    const auto& a = l.args;
    if (l.verb == "tap" || l.verb == "flick" || l.verb == "drag") {
        Scene* scene = SceneManager::activeScene();
        GameObject* obj = scene ? scene->find(a[0]) : nullptr;
        // A name that is not found costs only this line; the script plays on.
        if (!obj) {
            Log::error("Script line " + std::to_string(l.number) + ": no active object named " + a[0]);
            return;
        }
        const glm::vec3 centre = obj->transform().position();
        auto screen = toScreen(centre);
        if (!screen) {
            Log::error("Script line " + std::to_string(l.number) + ": no main camera");
            return;
        }
        // The start is now, not the line's own time, so a line that begins late still gets its
        // full duration.
        Action act{Action::Tap, now, 0.0, centre, centre, 0, l.number};
        if (l.verb == "flick") {
            act.kind = Action::Flick;
            act.from = glm::vec3(centre.x, centre.y, kPointerPlaneZ);
            // A flick's DX DY are an offset, a drag's X Y a target: from (1, 2), "0 3" flicks to
            // (1, 5) but drags to (0, 3).
            act.to = act.from + glm::vec3(static_cast<float>(num(a[1])), static_cast<float>(num(a[2])), 0.0f);
            act.duration = a.size() > 3 ? num(a[3]) : 0.3;
        } else if (l.verb == "drag") {
            act.kind = Action::Drag;
            act.from = glm::vec3(centre.x, centre.y, kPointerPlaneZ);
            act.to = glm::vec3(static_cast<float>(num(a[1])), static_cast<float>(num(a[2])), kPointerPlaneZ);
            act.duration = num(a[3]);
        }
        in.mouseButton(0, true, *screen);
        act.stage = 1;
        active_.push_back(act);
    } else if (l.verb == "press") {
        in.mouseButton(0, true, fromTopLeft(num(a[0]), num(a[1])));
    } else if (l.verb == "move") {
        in.mouseMove(fromTopLeft(num(a[0]), num(a[1])));
    } else if (l.verb == "release") {
        in.mouseButton(0, false, fromTopLeft(num(a[0]), num(a[1])));
    } else if (l.verb == "touch") {
        const TouchPhase phase = a[0] == "begin"  ? TouchPhase::Began
                                 : a[0] == "move" ? TouchPhase::Moved
                                                  : TouchPhase::Ended;
        int id = 0;
        toInt(a[1], id);
        in.touch(id, phase, fromTopLeft(num(a[2]), num(a[3])));
    } else if (l.verb == "key") {
        const Key k = keyFromName(a[0]);
        in.key(k, true);
        // Released by the next apply, so the key is held for one frame.
        pendingKeyUps_.push_back(static_cast<int>(k));
    } else if (l.verb == "keydown") {
        in.key(keyFromName(a[0]), true);
    } else if (l.verb == "keyup") {
        in.key(keyFromName(a[0]), false);
    } else if (l.verb == "quit") {
        Application::quit();
    }
}

void Script::advance(Action& a, double now) {
    InputState& in = InputState::get();
    if (a.kind == Action::Tap) {
        // Releases at the last pointer position, so no Move is recorded.
        in.mouseButton(0, false, in.mouse);
        a.stage = -1;
        return;
    }
    // Progress from 0 to 1: started at 2.0 for 0.5 s, now = 2.2 gives 0.4. A duration of zero or
    // less counts as done at once and avoids the division.
    const double f = a.duration > 0.0 ? std::min(1.0, (now - a.start) / a.duration) : 1.0;
    if (a.stage == 2) {  // reached the end in the previous frame
        // The release waits one frame after the last move, so the end position is seen with the
        // button still down.
        if (a.kind == Action::Flick) in.mouseButton(0, false, in.mouse);
        a.stage = -1;
        return;
    }
    const glm::vec3 p = a.from + (a.to - a.from) * static_cast<float>(f);
    // Projected anew on every call, so the pointer follows a moving camera. Without a camera the
    // move is left out, but the stage still advances.
    if (auto s = toScreen(p)) in.mouseMove(*s);
    // A drag ends here with button 0 still held, until a release line or another event lets it go.
    if (f >= 1.0) a.stage = a.kind == Action::Flick ? 2 : -1;
}

}  // namespace discup
