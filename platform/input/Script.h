#pragma once
// Scripted input for headless runs: one event per line, "<seconds> <verb> <args>", seconds of real
// time since start, '#' starts a comment. Verbs: tap NAME; flick NAME DX DY [DUR]; drag NAME X Y
// DUR; press|move|release X Y (pixels, origin top left); touch begin|move|end ID X Y; key NAME;
// keydown NAME; keyup NAME; quit. A NAME with blanks is written in double quotes:
// 1.5 tap "Main Camera". A script file is a regular file of at most kMaxBytes.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace discup {

class Script {
public:
    struct Line {
        double time = 0.0;
        std::string verb;
        std::vector<std::string> args;
        int number = 0;  // line number in the file, from 1
    };

    // Parses a whole script. On a line that cannot be parsed returns nothing and sets error to a
    // one-line reason naming the line.
    static std::optional<Script> parse(const std::string& text, std::string& error);
    static std::optional<Script> load(const std::string& path, std::string& error);
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

    // Feeds the events due by `now` (real seconds since start) into InputState for this frame.
    // Call after InputState::beginFrame() and before the frame runs.
    void apply(double now);
    bool finished() const;

private:
    struct Action {
        enum Kind { Tap, Flick, Drag } kind;
        double start;
        double duration;
        glm::vec3 from;  // world
        glm::vec3 to;    // world
        int stage = 0;
        int line = 0;
    };
    void startLine(const Line& line, double now);
    void advance(Action& a, double now);

    std::vector<Line> lines_;
    std::size_t next_ = 0;
    std::vector<Action> active_;
    std::vector<int> pendingKeyUps_;
};

}  // namespace discup
