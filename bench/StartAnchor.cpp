// The floor of a whole-process start: a program that links Box2D and SQLite, as the game does, and
// exits at once. A headless run of the game (--headless --run-seconds 0) is measured against it:
// budget twice this program's time, and at most 20 shared libraries mapped.
#include <box2d/box2d.h>
#include <sqlite3.h>

int main() {
    const b2World world(b2Vec2(0.0f, 0.0f));
    return world.GetBodyCount() == 0 && sqlite3_libversion_number() > 0 ? 0 : 1;
}
