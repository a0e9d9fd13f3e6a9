/*
 * Puts a player into an online match: a hosted room, a typed code or a nearby game each lead to a
 * session that the frame update then drives. The session sits in a static holder outside the
 * component, so it outlives the screen and is still running when the match scene loads. Each new
 * attempt ends the session before it. The frame update pumps the session first and only then reads
 * its room code, failure and readiness, and loads the match once both greetings are through.
 */
#include "online/OnlineMenu.h"

#include "ads/DeploymentSettings.h"
#include "localization/GameMultiLang.h"
#include "net/RoomCode.h"
#include "online/OnlineSession.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Renderers.h"
#include "platform/services/Services.h"
#include "platform/store/Prefs.h"
#include "state/Match.h"
#include "state/StoredKeys.h"

namespace discup {

namespace {
std::unique_ptr<OnlineSession>& keptSession() {
    static std::unique_ptr<OnlineSession> session;
    return session;
}
}  // namespace

// The move assignment puts the new session in place before the old one is destroyed.
// OnlineSession's destructor clears the active pointer only when it is its own, so the new session
// stays active.
void OnlineMenu::keepSession(std::unique_ptr<OnlineSession> session) { keptSession() = std::move(session); }
void OnlineMenu::endSession() { keptSession().reset(); }

bool OnlineMenu::available() { return Application::onlinePlayAvailable(); }

void OnlineMenu::awake() {
    DISCUP_ASSERT(status && code && record && pad && games, "the online screen is given its labels and groups");
    // A match that ended, or was left, ends its session when the screen comes back.
    endSession();
    tap_.buttons.push_back({"Online-Host", 0.2f, {}, [this] { host(); }});
    tap_.buttons.push_back({"Online-Join", 0.2f, {}, [this] {
                                endSession();
                                pad->setActive(true);
                                games->setActive(false);
                                typed_.clear();
                                code->text = "_ _ _ _ _ _ _";
                                setStatus("online.typeCode");
                            }});
    tap_.buttons.push_back({"Online-Search", 0.2f, {}, [this] { search(); }});
    for (const char* back : {"Online-Back", "GoBack"})
        tap_.buttons.push_back({back, 0.5f, {}, [] {
                                    endSession();
                                    SceneManager::loadScene("Menu");
                                }});
    for (char c : net::kRoomCodeAlphabet)
        tap_.buttons.push_back({std::string("Online-Key-") + c,
                                0.0f,
                                {},
                                [this, c] {
                                    // Taps past kRoomCodeLength add nothing, so typed_ never grows
                                    // longer than a code.
                                    if (typed_.size() < net::kRoomCodeLength) typed_ += c;
                                    code->text = typed_;
                                },
                                {},
                                false,
                                false});
    tap_.buttons.push_back({"Online-Key-Del",
                            0.0f,
                            {},
                            [this] {
                                if (!typed_.empty()) typed_.pop_back();
                                code->text = typed_;
                            },
                            {},
                            false,
                            false});
    tap_.buttons.push_back({"Online-Key-Go", 0.2f, {}, [this] { join(typed_); }});
    for (int i = 0; i < 3; ++i)
        tap_.buttons.push_back({"Online-Game-" + std::to_string(i + 1), 0.2f, {}, [this, i] {
                                    // search_ is null until the first search, and a button may
                                    // have no game behind it: with two games found, the third
                                    // button has i = 2, 2 < 2 fails and the tap does nothing.
                                    if (search_ && i < static_cast<int>(search_->games().size())) {
                                        const net::HostPort& a = search_->games()[i].address;
                                        // The address goes in as text, in the host:port form that
                                        // join() tries before a room code.
                                        join(a.host + ":" + std::to_string(a.port));
                                    }
                                }});
    pad->setActive(false);
    games->setActive(false);
    showRecord();
    setStatus(available() ? "online.intro" : "online.unavailable");
}

// The session is left running: when this screen goes because the match scene loads, that scene
// still needs it.
void OnlineMenu::onDestroy() {}

void OnlineMenu::setStatus(const std::string& key, const std::string& value) {
    status->text = value.empty() ? GameMultiLang::GetTraduction(key) : GameMultiLang::GetTraduction(key, {value});
}

void OnlineMenu::showRecord() {
    auto n = [](const char* key) { return std::to_string(Prefs::getInt(key, 0)); };
    record->text = GameMultiLang::GetTraduction(
        "online.record", {n(keys::OnlineWins), n(keys::OnlineDraws), n(keys::OnlineLosses), n(keys::OnlineAbandoned)});
}

bool OnlineMenu::startSession(const OnlineOptions& options, const std::string& failureKey) {
    std::string error;
    // With the team and formation this player chose last.
    auto session = OnlineSession::start(options, Prefs::getInt(keys::PlayerFlag, 0),
                                        Prefs::getInt(keys::PlayerFormation, 0), error);
    // On failure nothing is kept, and the caller must not set a status of its own, or it would
    // cover the failure.
    if (!session) {
        Log::error("Online: " + error);
        setStatus(failureKey);
        return false;
    }
    keepSession(std::move(session));
    return true;
}

void OnlineMenu::host() {
    if (!available()) return;
    endSession();
    pad->setActive(false);
    games->setActive(false);
    OnlineOptions o;
    o.host = true;
    o.server = net::parseHostPort(deploymentSettings().relayServer);
    // A relay that cannot be reached by its name is unreachable, not a lost connection.
    if (!startSession(o, o.server ? "online.error.serverUnreachable" : "online.error.lost")) return;
    // The empty text is what update() looks for before it writes in the code the relay gives the
    // room.
    code->text = "";
    // The options above leave the port at its default, so this is the port a host without a relay
    // listens on.
    setStatus(o.server ? "online.connecting" : "online.waitingNearby", std::to_string(net::kDefaultHostPort));
}

void OnlineMenu::join(const std::string& typed) {
    if (!available()) return;
    // This comes before the text is parsed, so a mistyped code ends a running session too.
    endSession();
    OnlineOptions o;
    // An address wins over a code: it needs no relay, while a code is looked up only when there is
    // no address and then requires one.
    o.direct = net::parseHostPort(typed);
    if (!o.direct) {
        o.code = net::parseRoomCode(typed);
        o.server = net::parseHostPort(deploymentSettings().relayServer);
        if (!o.code) return setStatus("online.typeCode");
        if (!o.server) return setStatus("online.error.serverUnreachable");
    }
    if (startSession(o, "online.error.hostUnreachable")) setStatus("online.connecting");
}

void OnlineMenu::search() {
    if (!available()) return;
    endSession();
    pad->setActive(false);
    games->setActive(true);
    std::string error;
    search_ = net::LanSearch::start(error);
    if (!search_) Log::error("Online: " + error);
    // update() polls for three seconds from here. search_ is kept after that, because the game
    // buttons still read their addresses from it.
    searchUntil_ = Time::realTimePrecise() + 3.0;
    for (GameObject* b : gameButtons) b->setActive(false);
    setStatus("online.searching");
}

void OnlineMenu::update() {
    tap_.startTapCheck();
    if (search_ && Time::realTimePrecise() < searchUntil_) {
        search_->poll(0);
        const auto& found = search_->games();
        // There are three buttons however many games answer: with five found, the first three are
        // shown; with one, the other two are hidden.
        for (std::size_t i = 0; i < gameButtons.size(); ++i) {
            gameButtons[i]->setActive(i < found.size());
            if (i < found.size() && gameCaptions[i])
                gameCaptions[i]->text = found[i].address.host + ":" + std::to_string(found[i].address.port);
        }
        if (Time::realTimePrecise() + 0.05 >= searchUntil_)
            setStatus(found.empty() ? "online.noneNearby" : "online.pickGame");
    }
    OnlineSession* s = keptSession().get();
    if (!s) return;
    s->pump();
    if (s->isHost() && code->text.empty() && !s->roomCode().empty()) {
        code->text = s->roomCode();
        setStatus("online.waitingCode", s->roomCode());
    }
    if (!s->failure().empty() && s->failure() != shownFailure_) {
        shownFailure_ = s->failure();
        setStatus(OnlineSession::failureKey(s->failure()));
    }
    // The set-up holds both players' choices only once the greetings are through, so it is taken
    // here and handed over before the scene is loaded.
    if (s->ready()) {
        MatchRecord::handOver(s->matchSetup());
        SceneManager::loadScene("GameWorld");
    }
}

}  // namespace discup
