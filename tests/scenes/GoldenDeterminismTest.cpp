// The golden determinism check: a fixed match, a fixed script and seed, a fixed number of frames,
// then one hash of every body's position and velocity. Any change that moves a body by one bit
// shows here at once.
#include <bit>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>

#include "platform/core/Random.h"
#include "platform/input/Script.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {
namespace {

// Side 1 flicks twice; the computer answers each time. Discs can be flicked once they have walked
// into formation, about 1.1 s after the scene starts.
constexpr const char* kScript = R"(# golden match
1.5 flick PlayerUnit-3 -1.6 -0.4
6.0 flick PlayerUnit-4 -2.2 0.8 0.2
)";
constexpr int kFrames = 12 * 60;  // 12 s at 60 frames a second

// FNV-1a over the bits of every active body's position and velocity, in creation order.
std::uint64_t bodyHash(Scene& scene) {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](float f) {
        const auto bits = std::bit_cast<std::uint32_t>(f);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    for (const auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        const Rigidbody* body = o->getComponent<Rigidbody>();
        if (!body) continue;
        const glm::vec3 p = o->transform().position(), v = body->velocity();
        for (float f : {p.x, p.y, p.z, v.x, v.y, v.z}) mix(f);
    }
    return h;
}

constexpr std::uint64_t kGoldenHash = 0x92f695ef034804bcull;

TEST_F(MatchWorld, GoldenMatchKeepsEveryBodyWhereItWas) {
    std::string error;
    std::optional<Script> script = Script::parse(kScript, error);
    ASSERT_TRUE(script) << error;
    Random::seed(20261224);
    loadMatch("GameWorld", false);
    double now = 0.0;
    for (int i = 0; i < kFrames; ++i) {
        now += 1.0 / 60.0;
        frames(1, 1.0 / 60.0, [&] { script->apply(now); });
    }
    // The script did play: both sides shot, so the hash is of a match in motion.
    ASSERT_GT(liveMatch().playerShoots + liveMatch().playerPasses, 1);
    ASSERT_GT(liveMatch().opponentShoots + liveMatch().opponentPasses, 0);

    const std::uint64_t hash = bodyHash(scene());
    std::ostringstream hex;
    hex << "0x" << std::hex << std::setw(16) << std::setfill('0') << hash;
    EXPECT_EQ(hash, kGoldenHash) << "The golden match's bodies moved: its hash is now " << hex.str()
                                 << ". A deliberate physics change sets kGoldenHash to the new value in a commit of "
                                    "its own, saying what changed; any other change must leave it as it is.";
}

}  // namespace
}  // namespace discup::test
