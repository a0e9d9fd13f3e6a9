#include "app/Runner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "ads/DeploymentSettings.h"
#include "app/FirstPictures.h"
#include "app/PictureWorkshop.h"
#include "app/Simulate.h"
#include "content/Meshes.h"
#include "content/Sounds.h"
#include "content/Textures.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Script.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureLevels.h"
#include "platform/services/SdlFiles.h"
#include "platform/services/Services.h"
#include "platform/store/Prefs.h"
#include "scenes/SceneRegistry.h"
#include "state/Match.h"
#include "state/StoredKeys.h"
#if DISCUP_ONLINE
#include "net/RoomCode.h"
#include "online/OnlineSession.h"
#endif

namespace discup {
namespace {

// The engine draws and plays what the content library makes.
void registerContent() {
    setAssetSource({[](const std::string& name) { return content::makeMesh(name); },
                    [](const std::string& name) { return content::makeTexture(name); },
                    [](const std::string& name) { return content::makeSound(name).samples; }});
}

// The GPU cache takes the pictures the workshop made ahead, for the life of this object.
struct RegisteredWorkshop {
    PictureWorkshop pictures;
    explicit RegisteredWorkshop(int workers) : pictures(workers) {
        setTextureLevelsSource([this](const std::string& name) { return pictures.take(name); });
    }
    ~RegisteredWorkshop() { setTextureLevelsSource(nullptr); }
    RegisteredWorkshop(const RegisteredWorkshop&) = delete;
    RegisteredWorkshop& operator=(const RegisteredWorkshop&) = delete;
};

// The pictures a scene's first frame draws: the main textures of its shown meshes, each once, in
// creation order.
std::vector<std::string> texturesShownBy(const Scene& scene) {
    std::vector<std::string> names;
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const MeshRenderer* r : object->getComponents<MeshRenderer>()) {
            const std::string& name = r->material.mainTexture;
            if (r->enabled() && !name.empty() && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    }
    return names;
}

// A window run makes pictures of several MB at start and frees them once uploaded: blocks from
// 256 KB up get pages of their own, which go back to the system when freed, instead of staying
// in the heap that served them (glibc otherwise raises that size to the largest block freed).
// Fixing that size also fixes how much free space at a heap's end is given back at once: kept
// at 16 MB, so the blocks a frame frees and the next takes again are not faulted in each frame.
void mapLargeBlocksApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
#endif
}

// Gives the pages of freed blocks back to the system (the pictures made for the first frame
// leave many, on the workers' heaps too, which C's allocator keeps otherwise).
void releaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

int fail(int code, const std::string& reason) {
    std::cerr << "discup: " << oneLine(reason) << '\n';
    return code;
}

bool writeDump(const std::string& path) {
    std::ofstream f(path);
    if (!f) return false;
    f << StateDump::text() << '\n';
    return static_cast<bool>(f);
}

// --simulate: the log stays quiet (but for --log), the table goes to stdout.
int runSimulation(const Options& o) {
    if (!SceneManager::hasScene("GameWorld")) return fail(1, "this build has no match scene");
    const auto colon = o.levels->find(':');
    const SimPlayer a = *parseSimPlayer(o.levels->substr(0, colon));
    const SimPlayer b = *parseSimPlayer(o.levels->substr(colon + 1));
    const std::uint64_t seed = o.seed.value_or(static_cast<std::uint64_t>(Clock::nowUtc()));
    Log::setQuiet(true);
    // The matches play on throwaway stores of their own; what the game keeps for the whole program
    // (the language's row) goes to one in memory, as the player's store is never touched.
    PrefsStore scratch(":memory:");
    Prefs::use(&scratch);
    const SimulationResult r = simulateMatches(*o.simulate, a, b, seed, o.jobs.value_or(machineJobs()));
    Prefs::use(nullptr);
    printSimulation(std::cout, r, a, b, seed, o.json);
    // The results are all the run makes: when they cannot be written (a full disk) it failed.
    if (!std::cout.flush()) return fail(1, std::string("cannot write to stdout (") + std::strerror(errno) + ")");
    return 0;
}

}  // namespace

std::vector<std::string> gameSceneNames() {
    SceneManager::reset();
    StateDump::clearProviders();
    registerGameScenes();
    return SceneManager::sceneNames();
}

#if DISCUP_ONLINE
namespace {
constexpr const char* kOnlineMatchScene = "GameWorld";

std::unique_ptr<OnlineSession> startOnline(const Options& o, PrefsStore& store, std::string& error) {
    OnlineOptions online;
    online.host = o.host;
    if (o.server) online.server = net::parseHostPort(*o.server);
    if (o.join) {
        online.direct = net::parseHostPort(*o.join);
        if (!online.direct) online.code = net::parseRoomCode(*o.join);
    }
    if (o.port) online.port = static_cast<std::uint16_t>(*o.port);
    online.matchSeconds = o.matchSeconds;
    // The team and formation this player chose last.
    const int team = store.getInt(keys::PlayerFlag, 0);
    const int formation = store.getInt(keys::PlayerFormation, 0);
    auto session = OnlineSession::start(online, team, formation, error);
    if (session) {
        OnlineSession* s = session.get();
        StateDump::addProvider([s](nlohmann::json& state) {
            if (OnlineSession::active() == s) s->dumpState(state);
        });
    }
    return session;
}

// Pumps the link in real time until both greetings are through; false with the words when the
// link failed or --run-seconds passed first.
bool waitForOtherPlayer(OnlineSession& session, const Options& o, std::string& why) {
    const auto began = std::chrono::steady_clock::now();
    while (!session.ready()) {
        session.pump();
        if (!session.failure().empty()) return why = session.failure(), false;
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (o.runSeconds && waited >= *o.runSeconds)
            return why = "nobody joined in " + formatNumber(static_cast<float>(*o.runSeconds)) + " s", false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
}  // namespace
#endif

struct GameRun::Parts {
    explicit Parts(const Options& options, bool window)
        : o(options), window(window), workshop(window ? PictureWorkshop::workersForThisMachine(3) : 0) {}
    Options o;
    bool window;
    std::optional<Script> script;
    RegisteredWorkshop workshop;
    std::unique_ptr<PrefsStore> store;
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Engine> engine;
    std::string first;  // the scene the run started at
    std::string picturesFile;
    std::vector<std::string> picturesBefore, picturesShown;
    double now = 0.0;
    bool firstFrame = true;
    int code = 0;
#if DISCUP_ONLINE
    std::unique_ptr<OnlineSession> online;  // an online run's link; kept past the dump
    std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
#endif
};

GameRun::GameRun(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

GameRun::~GameRun() {
    if (parts_ && parts_->engine) finish();
}

std::unique_ptr<GameRun> GameRun::start(const Options& o, int& code) {
    auto failed = [&code](int c, const std::string& reason) {
        code = fail(c, reason);
        return nullptr;
    };
    errno = 0;
    if (o.logPath && !Log::setFile(*o.logPath))
        return failed(2, "cannot open the log file " + *o.logPath + " for appending" +
                             (errno ? std::string(" (") + std::strerror(errno) + ")" : std::string()));

    // The simulator has no use for a script (the command line says so): it is not read.
    std::optional<Script> script;
    if (o.scriptPath && !o.simulate) {
        std::string error;
        script = Script::load(*o.scriptPath, error);
        if (!script) return failed(2, error);
    }

    loadDeploymentSettings();
    // A window's first frame makes every picture it shows; headless runs make none.
    const bool window = !o.headless && !o.simulate;
    if (window) mapLargeBlocksApart();
    auto p = std::make_unique<Parts>(o, window);
    p->script = std::move(script);
    PictureWorkshop& pictures = p->workshop.pictures;
    registerContent();
    SceneManager::reset();
    StateDump::clearProviders();
    registerGameScenes();
    if (o.simulate) {
        code = runSimulation(o);
        return nullptr;
    }
    if (SceneManager::sceneNames().empty()) return failed(1, "this build has no scenes");
    p->first = o.scene ? *o.scene : SceneManager::sceneNames().front();
    if (!SceneManager::hasScene(p->first)) return failed(2, "unknown scene '" + p->first + "'");

    // Before any window opens: a --prefs path that is not a store ends the run untouched.
    // A phone keeps the store in the app's own folder.
    const std::string appFolder = appDataFolder();
    const std::string storePath = !o.prefsPath.empty() ? o.prefsPath
                                  : appFolder.empty()  ? defaultPrefsPath()
                                                       : appFolder + "prefs.sqlite3";
    // What the last start's first frame drew is made while the store and the window open.
    p->picturesFile = firstPicturesPath(storePath);
    p->picturesBefore = window ? readFirstPictures(p->picturesFile, p->first) : std::vector<std::string>{};
    pictures.prepare(p->picturesBefore);
    p->store = std::make_unique<PrefsStore>(storePath);
    if (!p->store->refusal().empty()) {
        if (!o.prefsPath.empty()) return failed(2, p->store->refusal());
        Log::error(p->store->refusal() +
                   ": the run goes on in memory, its changes are not kept and the file is left as it is");
    }

    std::string noWindow = "this build has no window backend";
    if (o.headless)
        p->backend = std::make_unique<HeadlessBackend>();
    else
        p->backend = makeWindowBackend(noWindow);
    if (!p->backend) return failed(1, noWindow + "; run with --headless");

    BackendSettings settings;
    settings.width = o.width;
    settings.height = o.height;
    settings.fullscreen = o.fullscreen;
    settings.gles = o.gles;
    settings.fps = o.fps;
    for (const auto& s : o.screenshots) settings.screenshots.push_back({s.at, s.file});
    Screen::setSafeArea(o.safeArea);
    Screen::layOut(o.width, o.height);
    Screen::setFullscreen(o.fullscreen);
    std::string error;
    if (!p->backend->open(settings, error)) return failed(1, error);

    Prefs::use(p->store.get());
    Random::seed(o.seed.value_or(static_cast<std::uint64_t>(Clock::nowUtc())));

    // An online run: the link first, then the match scene once the other player is there.
    if (o.online()) {
#if DISCUP_ONLINE
        if (!SceneManager::hasScene(kOnlineMatchScene)) return failed(1, "this build has no match scene");
        std::string why;
        p->online = startOnline(o, *p->store, why);
        if (!p->online) return failed(1, "online: " + why);
        if (!waitForOtherPlayer(*p->online, o, why)) {
            if (o.dumpStatePath) writeDump(*o.dumpStatePath);
            return failed(1, "online: " + why);
        }
        MatchRecord::handOver(p->online->matchSetup());
        p->first = kOnlineMatchScene;
        p->wallStart = std::chrono::steady_clock::now();
#else
        return failed(1, "this build has no online play");
#endif
    }

    p->engine = std::make_unique<Engine>();
    p->engine->setRenderBackend(p->backend->renderer());
    AudioSystem::setBackend(p->backend->audio());
    SceneManager::loadNow(p->first);
    if (Scene* scene = SceneManager::activeScene(); scene && window) p->picturesShown = texturesShownBy(*scene);
    pictures.prepare(p->picturesShown);
    code = 0;
    return std::unique_ptr<GameRun>(new GameRun(std::move(p)));
}

bool GameRun::frame() {
    Parts& p = *parts_;
    if (!p.engine || Application::quitRequested()) return false;
    if (p.o.runSeconds && p.now + 1e-9 >= *p.o.runSeconds) return false;
    const double dt = p.backend->nextFrameSeconds();
    InputState::get().beginFrame();
    p.backend->pumpEvents();
    if (p.script) p.script->apply(p.now + dt);
    p.engine->frame(dt);
    p.now = Time::realTimePrecise();
    p.backend->frameShown(p.now);
#if DISCUP_ONLINE
    // Online, a headless run keeps to real time: its peer does.
    if ((p.online || p.o.realTime) && p.o.headless) {
        const auto until = p.wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(p.now));
        if (p.online)
            p.online->waitUntil(until);
        else
            std::this_thread::sleep_until(until);
    }
#endif
    if (p.firstFrame && p.window) {
        p.workshop.pictures.dropUntaken();
        releaseFreedMemory();
        if (p.picturesShown != p.picturesBefore && p.store->refusal().empty())
            writeFirstPictures(p.picturesFile, p.first, p.picturesShown);
    }
    p.firstFrame = false;
    if (std::string e = p.backend->runError(); !e.empty()) {
        p.code = fail(1, e);
        return false;
    }
    return true;
}

int GameRun::finish() {
    Parts& p = *parts_;
    if (!p.engine) return p.code;
    if (p.o.dumpStatePath && !writeDump(*p.o.dumpStatePath)) p.code = fail(1, "cannot write " + *p.o.dumpStatePath);
    AudioSystem::setBackend(nullptr);
    p.engine.reset();
    Prefs::use(nullptr);
    return p.code;
}

int runGame(const Options& o) {
    int code = 0;
    std::unique_ptr<GameRun> run = GameRun::start(o, code);
    if (!run) return code;
    while (run->frame()) {
    }
    return run->finish();
}

}  // namespace discup
