/*
 * Turns message bodies into bytes and back, and refuses whatever does not fit. One field list per
 * body is run by Sizer, Writer, Reader and Hasher in turn, so the size, the layout and the hash
 * cannot drift apart. Reading goes from readHeader, which checks size, version and type, to
 * decodeBody, which fills the variant and tests its values. MessageWriter and MessageReader add
 * sequence numbers for each stream on top of encode and decodeBody; plain decode does not check
 * them, which suits datagrams sent outside a connection.
 */
#include "net/Protocol.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "net/RoomCode.h"

namespace discup::net {

namespace {

// Each body's fields, in wire order, described once for writing, reading and sizing.
template <class A>
void fields(A&, CreateRoom&) {}
template <class A>
void fields(A& a, RoomCreated& b) {
    a(b.code);
}
template <class A>
void fields(A& a, JoinRoom& b) {
    a(b.code);
}
template <class A>
void fields(A&, RoomJoined&) {}
template <class A>
void fields(A&, PeerJoined&) {}
template <class A>
void fields(A&, PeerLeft&) {}
template <class A>
void fields(A& a, Refused& b) {
    // The comma runs these left to right, and that order is the byte layout. Moving or adding a
    // field changes the format for both ends.
    a(b.code), a(b.version);
}
template <class A>
void fields(A& a, Redirect& b) {
    a(b.port);
}
template <class A>
void fields(A& a, Hello& b) {
    a(b.team), a(b.formation);
}
template <class A>
void fields(A& a, Welcome& b) {
    a(b.team), a(b.formation), a(b.matchSeconds), a(b.seed);
}
template <class A>
void fields(A& a, Flick& b) {
    a(b.disc), a(b.pullX), a(b.pullY), a(b.frame);
}
template <class A>
void fields(A& a, Tap& b) {
    a(b.kind), a(b.value);
}
template <class A>
void fields(A&, Leave&) {}
template <class A>
void poses(A& a, std::array<BodyPose, kBodyCount>& bodies) {
    for (BodyPose& p : bodies) a(p.x), a(p.y), a(p.angle);
}
template <class A>
void fields(A& a, Snapshot& b) {
    a(b.frame);
    poses(a, b.bodies);
}
// Kept apart from the hash so that settledHash can cover all the other fields without including
// itself. A field added here is both sent and hashed.
template <class A>
void settledFields(A& a, Settled& b) {
    a(b.frame);
    poses(a, b.bodies);
    a(b.round), a(b.playerGoals), a(b.opponentGoals);
    for (std::uint16_t& stat : b.stats) a(stat);
    a(b.flags), a(b.matchSecondsLeft);
}
template <class A>
void fields(A& a, Settled& b) {
    settledFields(a, b);
    a(b.hash);
}
template <class A>
void fields(A& a, MatchEvent& b) {
    a(b.kind), a(b.side), a(b.value);
}
template <class A>
void fields(A& a, Ping& b) {
    a(b.stampMs);
}
template <class A>
void fields(A& a, Pong& b) {
    a(b.stampMs);
}
template <class A>
void fields(A&, Discover&) {}
template <class A>
void fields(A& a, DiscoverReply& b) {
    a(b.port), a(b.team);
}

// Gives the value as an integer of the same width, so it can be split into bytes by shifting. An
// int16 of -2 becomes 65534, and a float keeps its exact bits, so nothing is rounded on the way.
template <class T>
auto wireValue(T v) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<std::uint32_t>(v);
    } else {
        return static_cast<std::make_unsigned_t<T>>(v);
    }
}

// Looks only at types, never at values, so a default-made body is enough to measure. sizeof
// matches what Writer appends because wireValue keeps the width.
struct Sizer {
    std::size_t bytes = 0;
    template <class T>
    void operator()(const T& v) {
        if constexpr (std::is_same_v<T, RoomCode>)
            bytes += v.size();
        else
            bytes += sizeof(T);
    }
};

// Appends the low byte first whatever the machine's own order: the 16-bit port 7778, 0x1E62, goes
// out as 62 1E.
struct Writer {
    std::vector<std::uint8_t>& out;
    template <class T>
    void operator()(const T& v) {
        if constexpr (std::is_same_v<T, RoomCode>) {
            out.insert(out.end(), v.begin(), v.end());
        } else {
            auto u = wireValue(v);
            for (std::size_t i = 0; i < sizeof(u); ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        }
    }
};

// Reads from a span already checked to hold the body's exact size.
struct Reader {
    // Moves forward with each field and has no bounds check of its own; readHeader's size checks
    // must come first.
    const std::uint8_t* at;
    template <class T>
    void operator()(T& v) {
        if constexpr (std::is_same_v<T, RoomCode>) {
            std::memcpy(v.data(), at, v.size());
            at += v.size();
        } else {
            decltype(wireValue(v)) u = 0;
            // The reverse of Writer: 62 1E gives 0x62 | 0x1E00, which is 7778. The outer cast is
            // needed because narrow types are widened to int by the shift.
            for (std::size_t i = 0; i < sizeof(u); ++i) u |= static_cast<decltype(u)>(decltype(u)(at[i]) << (8 * i));
            at += sizeof(u);
            if constexpr (std::is_same_v<T, float>)
                v = std::bit_cast<float>(u);
            else
                v = static_cast<T>(u);
        }
    }
};

// Hashes the bytes a writer would append.
struct Hasher {
    // Both games must start from this value and use the same multiplier below, or equal states
    // would get different hashes. The product wraps at 64 bits, which is well defined for unsigned
    // values.
    std::uint64_t h = 1469598103934665603ull;
    template <class T>
    void operator()(const T& v) {
        std::vector<std::uint8_t> bytes;
        // Going through Writer makes the hash depend on the wire bytes, not on the machine's byte
        // order or struct padding.
        Writer{bytes}(v);
        for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    }
};

// The wire type of each alternative of Body, in the variant's order.
constexpr MessageType kTypes[] = {
    MessageType::CreateRoom, MessageType::RoomCreated, MessageType::JoinRoom, MessageType::RoomJoined,
    MessageType::PeerJoined, MessageType::PeerLeft,    MessageType::Refused,  MessageType::Redirect,
    MessageType::Hello,      MessageType::Welcome,     MessageType::Flick,    MessageType::Tap,
    MessageType::Leave,      MessageType::Snapshot,    MessageType::Settled,  MessageType::MatchEvent,
    MessageType::Ping,       MessageType::Pong,        MessageType::Discover, MessageType::DiscoverReply,
};
// Checks the count only. Two entries in the wrong order would still compile and give bodies each
// other's type.
static_assert(std::size(kTypes) == std::variant_size_v<Body>);

// The position found is also the alternative's index in Body, as makeBody and bodySize expect.
std::optional<std::size_t> indexOf(std::uint8_t type) {
    for (std::size_t i = 0; i < std::size(kTypes); ++i)
        if (static_cast<std::uint8_t>(kTypes[i]) == type) return i;
    return std::nullopt;
}

// Turns a run-time index into the compile-time one the variant needs, by trying each in turn. An
// index past the end would give the last alternative, so callers pass one from indexOf or from a
// bounded loop.
template <std::size_t I = 0>
Body makeBody(std::size_t index) {
    if constexpr (I + 1 < std::variant_size_v<Body>) {
        if (index != I) return makeBody<I + 1>(index);
    }
    return Body{std::in_place_index<I>};
}

// Each alternative's body size, worked out once: every header read checks against it.
std::size_t bodySize(std::size_t index) {
    // Built on the first call, and initialised once even if several threads arrive together. Fixed
    // sizes are possible because no body has a field of varying length.
    static const auto sizes = [] {
        std::array<std::size_t, std::variant_size_v<Body>> all{};
        for (std::size_t i = 0; i < all.size(); ++i) {
            Body body = makeBody(i);
            all[i] = std::visit(
                [](auto& b) {
                    Sizer s;
                    fields(s, b);
                    return s.bytes;
                },
                body);
        }
        return all;
    }();
    return sizes[index];
}

// False for NaN and for both infinities, which would otherwise spread through every calculation
// that uses the value.
bool finite(float v) { return std::isfinite(v); }

bool posesFinite(const std::array<BodyPose, kBodyCount>& bodies) {
    for (const BodyPose& p : bodies)
        if (!finite(p.x) || !finite(p.y) || !finite(p.angle)) return false;
    return true;
}

std::string codeProblem(const RoomCode& c) {
    return isRoomCode(std::string_view(c.data(), c.size())) ? ""
                                                            : "the room code has a letter outside the code's alphabet";
}

// A value no sender of this version writes: the reason, or empty when the body is sound.
struct BadValue {
    std::string operator()(const RoomCreated& b) const { return codeProblem(b.code); }
    std::string operator()(const JoinRoom& b) const { return codeProblem(b.code); }
    std::string operator()(const Flick& b) const {
        if (b.disc < 1 || b.disc > 10) return "disc " + std::to_string(b.disc) + " is not 1 to 10";
        return finite(b.pullX) && finite(b.pullY) ? "" : "the pull is not a number";
    }
    std::string operator()(const Tap& b) const {
        // A range test, so it relies on Pause and Formation being the first and last of the valid
        // kinds.
        return b.kind >= TapKind::Pause && b.kind <= TapKind::Formation ? "" : "unknown tap";
    }
    std::string operator()(const Welcome& b) const {
        return finite(b.matchSeconds) && b.matchSeconds >= 0 ? "" : "the match's length is not a length";
    }
    std::string operator()(const Snapshot& b) const { return posesFinite(b.bodies) ? "" : "a body is not at a place"; }
    std::string operator()(const Settled& b) const {
        if (!posesFinite(b.bodies) || !finite(b.matchSecondsLeft)) return "a body is not at a place";
        // Only bit 7 is tested: flags of 127 pass, 128 do not.
        if (b.flags & 128) return "unknown flags";
        // Recomputed from the decoded fields. The comparison can be exact because floats cross the
        // wire bit for bit.
        return settledHash(b) == b.hash ? "" : "the settled state's hash does not match";
    }
    std::string operator()(const MatchEvent& b) const {
        if (b.kind < EventKind::Shot || b.kind > EventKind::Abandoned) return "unknown match event";
        return finite(b.value) ? "" : "the event's value is not a number";
    }
    // Chosen only when no overload above matches the type exactly, so a body type without checks
    // of its own passes.
    template <class T>
    std::string operator()(const T&) const {
        return "";
    }
};

// Gives each channel two counters, one for the relay's control messages and one for the rest, so
// that one kind arriving among the other breaks neither count. A channel of value 1 uses streams 2
// and 3.
std::size_t streamOf(Channel channel, MessageType type) {
    return static_cast<std::size_t>(channel) * 2 + (isRelayControl(type) ? 1 : 0);
}

// A header whose body can be read: this version's, or another version's refusal.
bool readable(const HeaderRead& h) {
    return h.error == ReadError::None || (h.error == ReadError::OtherVersion && h.header.type == MessageType::Refused);
}

ReadResult refuse(ReadError e, std::string detail) {
    ReadResult r;
    r.error = e;
    r.reason = readErrorText(e);
    if (!detail.empty()) r.reason += ": " + detail;
    return r;
}

}  // namespace

const char* refusalText(RefusalCode code) {
    switch (code) {
        case RefusalCode::OtherVersion:
            return "other version";
        case RefusalCode::NoSuchRoom:
            return "no such room";
        case RefusalCode::RoomFull:
            return "room full";
        case RefusalCode::ServerFull:
            return "server full";
        case RefusalCode::TooManyRooms:
            return "too many rooms from this address";
        case RefusalCode::TooManyJoins:
            return "too many joins from this address, wait a minute";
        case RefusalCode::MessageTooLarge:
            return "message too large";
        case RefusalCode::TooManyMessages:
            return "too many messages";
        case RefusalCode::RoomExpired:
            return "nobody joined in time";
        case RefusalCode::RoomIdle:
            return "room idle too long";
        case RefusalCode::BadMessage:
            return "bad message";
        case RefusalCode::NotInRoom:
            return "not in a room";
        case RefusalCode::MatchFull:
            return "the match has its guest";
    }
    // Can be reached by a received message: BadValue does not check a Refused body, so a code
    // unknown here still gets words to show.
    return "refused";
}

const char* readErrorText(ReadError e) {
    switch (e) {
        case ReadError::None:
            return "read";
        case ReadError::TooShort:
            return "shorter than a header";
        case ReadError::BadMagic:
            return "not a Discup message";
        case ReadError::OtherVersion:
            return "other protocol version";
        case ReadError::UnknownType:
            return "unknown message type";
        case ReadError::LengthMismatch:
            return "length field does not match the message";
        case ReadError::Oversized:
            return "message too large";
        case ReadError::WrongSize:
            return "wrong body size for its type";
        case ReadError::WrongChannel:
            return "wrong channel for its type";
        case ReadError::OutOfOrder:
            return "out of order";
        case ReadError::Stale:
            return "older than one already read";
        case ReadError::BadValue:
            return "bad value";
    }
    return "unreadable";
}

MessageType typeOf(const Body& body) { return kTypes[body.index()]; }

// A lost snapshot is replaced by the next one, so it is not worth resending. The other types each
// matter and must arrive in order.
Channel channelOf(MessageType type) { return type == MessageType::Snapshot ? Channel::Unreliable : Channel::Reliable; }

std::uint64_t settledHash(const Settled& s) {
    Hasher h;
    // The field lists take non-const references because Reader fills through them; Hasher only
    // reads, so the cast changes nothing in s.
    settledFields(h, const_cast<Settled&>(s));
    return h.h;
}

std::vector<std::uint8_t> encode(const Body& body, std::uint16_t sequence) {
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + 160);
    Writer w{out};
    // The length goes in as zero, since the body's size is known only once it is written. It sits
    // at bytes 4 and 5, after the magic, the version and the type.
    w(kMagic), w(kProtocolVersion), w(typeOf(body)), w(std::uint16_t{0}), w(sequence);
    std::visit([&](auto& b) { fields(w, const_cast<std::remove_cvref_t<decltype(b)>&>(b)); }, body);
    const auto length = static_cast<std::uint16_t>(out.size() - kHeaderBytes);
    // Patched low byte first, as Writer would do it: a length of 300, 0x012C, is stored as 2C 01.
    out[4] = static_cast<std::uint8_t>(length);
    out[5] = static_cast<std::uint8_t>(length >> 8);
    return out;
}

// The order of the checks decides which error is reported. The size comes before any byte is read,
// and the version before the type, because another version may have types unknown here.
HeaderRead readHeader(std::span<const std::uint8_t> bytes) {
    HeaderRead r;
    if (bytes.size() < kHeaderBytes) return r.error = ReadError::TooShort, r;
    if (bytes.size() > kMaxMessageBytes) return r.error = ReadError::Oversized, r;
    Header& h = r.header;
    Reader in{bytes.data()};
    std::uint8_t type = 0;
    in(h.magic), in(h.version), in(type), in(h.length), in(h.sequence);
    h.type = static_cast<MessageType>(type);
    if (h.magic != kMagic) return r.error = ReadError::BadMagic, r;
    // A Refused goes on despite its version, so that a game can learn why it was turned away. It
    // must still match this version's size for that body, and is marked OtherVersion at the end.
    if (h.version != kProtocolVersion && h.type != MessageType::Refused) return r.error = ReadError::OtherVersion, r;
    const auto index = indexOf(type);
    if (!index) return r.error = ReadError::UnknownType, r;
    // Must match exactly, so extra bytes after the body are refused as well as missing ones.
    if (h.length != bytes.size() - kHeaderBytes) return r.error = ReadError::LengthMismatch, r;
    if (h.length != bodySize(*index)) return r.error = ReadError::WrongSize, r;
    if (h.version != kProtocolVersion) r.error = ReadError::OtherVersion;
    return r;
}

namespace {
// The body after a header already read from `bytes`.
ReadResult decodeBody(const HeaderRead& h, std::span<const std::uint8_t> bytes) {
    if (!readable(h)) {
        std::string detail;
        if (h.error == ReadError::OtherVersion) detail = "version " + std::to_string(h.header.version);
        if (h.error == ReadError::Oversized) detail = std::to_string(bytes.size()) + " bytes";
        return refuse(h.error, detail);
    }
    // A readable header has a known type and a body of exactly that type's size, so indexOf has a
    // value here and Reader stays inside `bytes`.
    Body body = makeBody(*indexOf(static_cast<std::uint8_t>(h.header.type)));
    Reader in{bytes.data() + kHeaderBytes};
    std::visit([&](auto& b) { fields(in, b); }, body);
    // The values are tested only after the whole body is read, because some checks, such as the
    // settled hash, need all the fields.
    if (std::string bad = std::visit(BadValue{}, body); !bad.empty()) return refuse(ReadError::BadValue, bad);
    ReadResult r;
    r.message = Message{h.header, std::move(body)};
    r.error = h.error;  // None, or OtherVersion for another version's Refused
    return r;
}
}  // namespace

// Callers must look at both the message and the error: a Refused from another version comes back
// with a message and OtherVersion set.
ReadResult decode(std::span<const std::uint8_t> bytes) { return decodeBody(readHeader(bytes), bytes); }

std::vector<std::uint8_t> MessageWriter::write(const Body& body) {
    const MessageType type = typeOf(body);
    // The number is used up as soon as the bytes are made. A reliable message written but never
    // sent would leave a gap, and the other end's reader would refuse those after it.
    return encode(body, next_[streamOf(channelOf(type), type)]++);
}

ReadResult MessageReader::read(std::span<const std::uint8_t> bytes, Channel channel) {
    // Order first, on the header alone: a message that comes in order but holds a bad value is
    // refused without stalling the ones after it.
    const HeaderRead h = readHeader(bytes);
    // A message with an unreadable header changes no counter, and neither does one on the wrong
    // channel.
    if (readable(h)) {
        if (channelOf(h.header.type) != channel) return refuse(ReadError::WrongChannel, "");
        const std::size_t stream = streamOf(channel, h.header.type);
        const std::uint16_t seq = h.header.sequence;
        if (channel == Channel::Reliable) {
            // Reliable messages must come in exact sequence. On a mismatch the expected number
            // stays, so later ones are refused too until it arrives or the counter is reset.
            if (seq != expected_[stream])
                return refuse(ReadError::OutOfOrder,
                              "sequence " + std::to_string(seq) + ", expected " + std::to_string(expected_[stream]));
            ++expected_[stream];
        } else {
            // Gaps are fine here, but a repeat or an older number is not. The signed 16-bit
            // difference copes with wrapping: after 65530, number 3 gives 9 and is newer, while
            // 65529 gives -1 and is stale. The first message is taken whatever its number.
            if (seenUnreliable_[stream] && static_cast<std::int16_t>(seq - newest_[stream]) <= 0)
                return refuse(ReadError::Stale,
                              "sequence " + std::to_string(seq) + " after " + std::to_string(newest_[stream]));
            seenUnreliable_[stream] = true;
            newest_[stream] = seq;
        }
    }
    return decodeBody(h, bytes);
}

}  // namespace discup::net
