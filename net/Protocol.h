#pragma once
// The one binary message format of online play, spoken between the two games and with the relay.
//
// Every message is a header and a fixed-layout body, all little-endian:
//   magic u16 (0x5144, the bytes "DQ") | version u8 | type u8 | body length u16 | sequence u16
// The relay reads headers only; the bodies of game messages pass through it unread. The header's
// layout and the Refused message never change between versions, so that any version can tell
// another one why it was turned away. One decoder (MessageReader) refuses, with a reason, anything
// malformed, oversized, in the wrong channel or out of order; it never throws and never reads past
// what it was given.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace discup::net {

inline constexpr std::uint16_t kMagic = 0x5144;
inline constexpr std::uint8_t kProtocolVersion = 1;
inline constexpr std::size_t kHeaderBytes = 8;
// Header and body together; larger messages are refused unread (a body of the largest type fits).
inline constexpr std::size_t kMaxMessageBytes = 1200;
inline constexpr std::size_t kRoomCodeLength = 7;
// Bodies a snapshot and a settled state carry: the ball and five discs a side.
inline constexpr std::size_t kBodyCount = 11;

// ENet channels: the match goes through the reliable, ordered one; moving snapshots through the
// unreliable, sequenced one.
enum class Channel : std::uint8_t { Reliable = 0, Unreliable = 1 };
inline constexpr std::size_t kChannelCount = 2;

enum class MessageType : std::uint8_t {
    // A game and the relay (the relay reads these).
    CreateRoom = 1,   // host -> relay: ask for a room
    RoomCreated = 2,  // relay -> host: the room's code
    JoinRoom = 3,     // guest -> relay: join the room of this code
    RoomJoined = 4,   // relay -> guest: in the room, the host is there
    PeerJoined = 5,   // relay -> host: a guest came into the room
    PeerLeft = 6,     // relay -> either: the other peer left or dropped
    Refused = 7,      // relay or host -> either: turned away, with a reason
    Redirect = 8,     // relay -> either: ask again on this port of the same relay
    // Between the two games (relayed unread).
    Hello = 32,       // guest -> host: its team and formation, on every join and rejoin
    Welcome = 33,     // host -> guest: the host's team and formation, the match's length
    Flick = 34,       // guest -> host: a flick of one of the guest's discs
    Tap = 35,         // either: the pause or formation taps (the host's show on the guest)
    Leave = 36,       // either: this player leaves the match
    Snapshot = 37,    // host -> guest, unreliable: the moving bodies
    Settled = 38,     // host -> guest: the settled state after a turn, with its hash
    MatchEvent = 39,  // host -> guest: a shot, goal, turn, pause or the end
    Ping = 40,        // either: a clock reading, answered by a Pong with the same reading
    Pong = 41,
    // Local-network discovery, plain UDP datagrams beside ENet.
    Discover = 64,       // guest -> broadcast: who hosts here?
    DiscoverReply = 65,  // host -> guest: a game, its port and its host's team
};

// True for the messages a game exchanges with the relay itself.
constexpr bool isRelayControl(MessageType t) { return static_cast<std::uint8_t>(t) < 32; }

// Why a peer was turned away: the body of Refused. Values are part of the format.
enum class RefusalCode : std::uint8_t {
    OtherVersion = 1,
    NoSuchRoom = 2,
    RoomFull = 3,
    ServerFull = 4,
    TooManyRooms = 5,     // rooms open from one address
    TooManyJoins = 6,     // join attempts from one address in a minute
    MessageTooLarge = 7,  // the message was dropped
    TooManyMessages = 8,  // messages per second from one peer; the excess was dropped
    RoomExpired = 9,      // alone in the room for 60 s
    RoomIdle = 10,        // nothing sent for 5 minutes
    BadMessage = 11,      // a message the reader refused
    NotInRoom = 12,       // a game message before the peer is in a room
    MatchFull = 13,       // the host's match already has its guest
};
// "room full", "no such room", ... (the words the log and the screen use).
const char* refusalText(RefusalCode code);

struct Header {
    std::uint16_t magic = kMagic;
    std::uint8_t version = kProtocolVersion;
    MessageType type = MessageType::CreateRoom;
    std::uint16_t length = 0;  // body bytes after the header
    std::uint16_t sequence = 0;
};

using RoomCode = std::array<char, kRoomCodeLength>;

struct BodyPose {
    float x = 0.0f;  // pitch units, the host's frame
    float y = 0.0f;
    float angle = 0.0f;  // degrees about z
};

struct CreateRoom {};
struct RoomCreated {
    RoomCode code{};
};
struct JoinRoom {
    RoomCode code{};
};
struct RoomJoined {};
struct PeerJoined {};
struct PeerLeft {};
struct Refused {
    RefusalCode code = RefusalCode::BadMessage;
    std::uint8_t version = kProtocolVersion;  // the refusing end's protocol version
};
struct Redirect {
    std::uint16_t port = 0;
};
struct Hello {
    std::int16_t team = 0;       // the guest's stored "PlayerFlag"
    std::int16_t formation = 0;  // its "PlayerFormation"
};
struct Welcome {
    std::int16_t team = 0;
    std::int16_t formation = 0;
    float matchSeconds = 0.0f;  // the match's length
    std::uint32_t seed = 0;
};
struct Flick {
    std::uint8_t disc = 6;  // 1..5 side 1's discs, 6..10 side 2's (the guest's own)
    float pullX = 0.0f;     // the pull in pitch units, the host's frame
    float pullY = 0.0f;
    std::uint32_t frame = 0;  // the guest's frame it was released on
};
enum class TapKind : std::uint8_t { Pause = 1, Resume = 2, Formation = 3 };
struct Tap {
    TapKind kind = TapKind::Pause;
    std::uint8_t value = 0;  // the formation's index for Formation; a host's Pause: 1 its player's own
};
struct Leave {};
struct Snapshot {
    std::uint32_t frame = 0;
    std::array<BodyPose, kBodyCount> bodies{};
};
// Bits of Settled::flags: the match's turn and aftermath flags.
enum SettledFlag : std::uint8_t {
    kPlayersTurn = 1,
    kOpponentsTurn = 2,
    kGoalHappened = 4,
    kShootHappened = 8,
    kGameIsFinished = 16,
    kHumanMayFlick = 32,
    kPaused = 64,  // waiting for a player who dropped
};
struct Settled {
    std::uint32_t frame = 0;
    std::array<BodyPose, kBodyCount> bodies{};  // the ball, side 1's discs 1..5, side 2's 1..5
    std::int16_t round = 0;
    std::uint8_t playerGoals = 0;  // the host's side
    std::uint8_t opponentGoals = 0;
    std::array<std::uint16_t, 6> stats{};  // passes, shots, shots at goal: side 1, then side 2
    std::uint8_t flags = 0;                // SettledFlag bits
    float matchSecondsLeft = 0.0f;
    std::uint64_t hash = 0;  // settledHash of everything above
};
enum class EventKind : std::uint8_t { Shot = 1, Goal = 2, Turn = 3, Pause = 4, Resume = 5, End = 6, Abandoned = 7 };
struct MatchEvent {
    EventKind kind = EventKind::Turn;
    std::uint8_t side = 0;
    float value = 0.0f;  // the shot's impulse, the pause's seconds left, ...
};
struct Ping {
    std::uint32_t stampMs = 0;  // the sender's clock
};
struct Pong {
    std::uint32_t stampMs = 0;  // the Ping's reading, sent back
};
struct Discover {};
struct DiscoverReply {
    std::uint16_t port = 0;
    std::int16_t team = 0;
};

using Body =
    std::variant<CreateRoom, RoomCreated, JoinRoom, RoomJoined, PeerJoined, PeerLeft, Refused, Redirect, Hello, Welcome,
                 Flick, Tap, Leave, Snapshot, Settled, MatchEvent, Ping, Pong, Discover, DiscoverReply>;

struct Message {
    Header header;
    Body body;
};

// The type a body is sent as.
MessageType typeOf(const Body& body);
// The channel a type travels on: snapshots unreliable, everything else reliable.
Channel channelOf(MessageType type);

// The hash a settled state carries (FNV-1a over its encoded fields, hash left out).
std::uint64_t settledHash(const Settled& s);

// Whether a header could be read, and if not why. The relay reads only this.
enum class ReadError : std::uint8_t {
    None,
    TooShort,
    BadMagic,
    OtherVersion,
    UnknownType,
    LengthMismatch,
    Oversized,
    WrongSize,
    WrongChannel,
    OutOfOrder,
    Stale,
    BadValue,
};
// "other protocol version", "out of order", ... for the log.
const char* readErrorText(ReadError e);

struct HeaderRead {
    Header header;
    ReadError error = ReadError::None;
};
// Reads and checks a header against the datagram it came in: magic, version, a known type whose
// body has its fixed size, the length field, the size limit. A Refused message of another version
// still reads (error OtherVersion with the header filled), so its reason can be shown.
HeaderRead readHeader(std::span<const std::uint8_t> bytes);

// Numbers outgoing messages, one sequence per channel and per kind (relay control or game), so the
// relay's own messages never break the games' sequences. Reset when a new peer takes the place.
class MessageWriter {
public:
    // The whole message, header and body, ready to send on channelOf(typeOf(body)).
    std::vector<std::uint8_t> write(const Body& body);
    // Starts the game messages' numbers again (a new peer); the relay control numbers go on.
    void resetGame() { next_[0] = next_[2] = 0; }

private:
    std::array<std::uint16_t, 4> next_{};
};

struct ReadResult {
    std::optional<Message> message;  // set when read
    ReadError error = ReadError::None;
    std::string reason;  // one line: what was wrong, with the numbers
};

// Reads incoming messages of one peer in order. Reliable messages must come with the next sequence
// number of their stream; an unreliable one older than the newest seen is stale. Reset when a new
// peer takes the place (a rejoin starts its numbers again).
class MessageReader {
public:
    ReadResult read(std::span<const std::uint8_t> bytes, Channel channel);
    // Expects the game messages' numbers from the start again (a new peer); the relay's go on.
    void resetGame() {
        for (std::size_t stream : {0, 2}) expected_[stream] = newest_[stream] = 0, seenUnreliable_[stream] = false;
    }

private:
    std::array<std::uint16_t, 4> expected_{};
    std::array<std::uint16_t, 4> newest_{};
    std::array<bool, 4> seenUnreliable_{};
};

// Encodes and decodes bodies without any sequence check (discovery datagrams, tests).
std::vector<std::uint8_t> encode(const Body& body, std::uint16_t sequence = 0);
ReadResult decode(std::span<const std::uint8_t> bytes);

}  // namespace discup::net
