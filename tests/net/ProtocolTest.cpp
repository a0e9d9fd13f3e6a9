/*
 * Checks the wire format by round trips and by bytes damaged by hand, then the numbering rules a
 * reader keeps, and last the texts a player types: room codes and host:port pairs. encode and
 * decode are tried alone first; MessageWriter and MessageReader add sequence numbers on top, so in
 * those tests the order of the calls is what is being tested. No socket is opened, and each test
 * builds its own data. Table rows carry their input or a label into the failure message, so a
 * failing row can be told from its neighbours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "net/Protocol.h"
#include "net/RoomCode.h"
#include "net/Transport.h"

namespace discup::net {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The hash is taken last, when the other fields hold their final values. A field changed after
// that line would make the decoder refuse the state with BadValue, which is how badHash is made
// further down.
Settled settledSample() {
    Settled s;
    s.frame = 900;
    s.bodies[0] = {1.5f, -2.25f, 90.0f};
    s.bodies[10] = {-14.0f, 8.0f, -45.0f};
    s.playerGoals = 2;
    s.opponentGoals = 1;
    s.flags = kOpponentsTurn | kHumanMayFlick;
    s.round = 7;
    s.matchSecondsLeft = 61.5f;
    s.hash = settledHash(s);
    return s;
}

TEST(Protocol, EveryBodyReadsBackAsWritten) {
    Snapshot snap;
    snap.frame = 0xA1B2C3D4;
    snap.bodies[3] = {-0.5f, 7.0f, 180.0f};
    const Body bodies[] = {
        CreateRoom{},
        RoomCreated{{'7', 'K', 'Q', '2', 'M', '9', 'Z'}},
        JoinRoom{{'0', '0', '0', '0', '0', '0', '0'}},
        RoomJoined{},
        PeerJoined{},
        PeerLeft{},
        Refused{RefusalCode::RoomFull, 1},
        Redirect{7778},
        Hello{-1, 3},
        Welcome{12, 2, 180.0f, 42},
        Flick{5, -2.5f, 0.75f, 123456},
        Tap{TapKind::Formation, 4},
        Leave{},
        snap,
        settledSample(),
        MatchEvent{EventKind::Goal, 2, 1.0f},
        Ping{99},
        Pong{99},
        Discover{},
        DiscoverReply{7778, -3},
    };
    for (const Body& body : bodies) {
        // 513 needs two bytes, so a sequence cut to its low byte would read back as 1.
        const Bytes bytes = encode(body, 513);
        const ReadResult r = decode(bytes);
        // Has to be an ASSERT: the lines below look inside the message, which is empty when
        // decoding failed.
        ASSERT_TRUE(r.message) << "type " << int(typeOf(body)) << ": " << r.reason;
        EXPECT_EQ(r.message->header.sequence, 513);
        EXPECT_EQ(r.message->body.index(), body.index());
        // Encoding the decoded body again and comparing bytes checks the fields of all the types
        // at once, with no comparison written per type. A new message type needs just a row in the
        // table.
        EXPECT_EQ(encode(r.message->body, 513), bytes) << "type " << int(typeOf(body));
        EXPECT_LE(bytes.size(), kMaxMessageBytes);
    }
}

TEST(Protocol, TheDecoderRefusesMalformedInputWithItsReason) {
    const Bytes flick = encode(Flick{2, -1.0f, 0.5f, 10});
    // Starts from a valid flick and damages a copy, so a row breaks the one thing it names and the
    // shared original stays whole for the next row.
    auto with = [&](auto change) {
        Bytes b = flick;
        change(b);
        return b;
    };
    auto encoded = [](const Body& body) { return encode(body); };
    Settled badHash = settledSample();
    // One flipped bit is enough: the rest of the state is still valid, so the hash alone can be
    // the cause of the refusal.
    badHash.hash ^= 1;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The edits rely on the header's layout: magic from byte 0, version at 2, type at 3, length
    // from 4. A length that disagrees with the bytes present is LengthMismatch; a consistent
    // length that does not fit the type, such as a flick's body marked as a tap, is WrongSize. The
    // encoded rows show that encode writes bad values as they are and that decode is the one to
    // refuse them.
    const struct {
        const char* what;
        Bytes bytes;
        ReadError expected;
    } cases[] = {
        {"empty", {}, ReadError::TooShort},
        {"half a header", Bytes(flick.begin(), flick.begin() + 5), ReadError::TooShort},
        {"other magic", with([](Bytes& b) { b[0] = 'X'; }), ReadError::BadMagic},
        {"other version", with([](Bytes& b) { b[2] = 2; }), ReadError::OtherVersion},
        {"unknown type", with([](Bytes& b) { b[3] = 200; }), ReadError::UnknownType},
        {"length says more", with([](Bytes& b) { b[4] += 1; }), ReadError::LengthMismatch},
        {"a byte cut off", Bytes(flick.begin(), flick.end() - 1), ReadError::LengthMismatch},
        {"a tap's type on a flick's body", with([](Bytes& b) { b[3] = std::uint8_t(MessageType::Tap); }),
         ReadError::WrongSize},
        {"larger than the limit", Bytes(kMaxMessageBytes + 1, 0x44), ReadError::Oversized},
        {"disc 11", encoded(Flick{11, 1.0f, 1.0f, 0}), ReadError::BadValue},
        {"disc 0", encoded(Flick{0, 1.0f, 1.0f, 0}), ReadError::BadValue},
        {"a pull that is not a number", encoded(Flick{1, nan, 0.0f, 0}), ReadError::BadValue},
        {"an infinite match", encoded(Welcome{0, 0, std::numeric_limits<float>::infinity(), 0}), ReadError::BadValue},
        {"a code with U", encoded(JoinRoom{{'U', 'U', 'U', 'U', 'U', 'U', 'U'}}), ReadError::BadValue},
        {"a settled state whose hash is wrong", encoded(badHash), ReadError::BadValue},
        {"an unknown tap", encoded(Tap{TapKind(9), 0}), ReadError::BadValue},
    };
    for (const auto& c : cases) {
        const ReadResult r = decode(c.bytes);
        EXPECT_FALSE(r.message) << c.what;
        EXPECT_EQ(r.error, c.expected) << c.what << ": " << r.reason;
        EXPECT_FALSE(r.reason.empty()) << c.what;
    }
}

TEST(Protocol, AnotherVersionsRefusalStillSaysWhy) {
    Bytes b = encode(Refused{RefusalCode::OtherVersion, 9});
    // Byte 2 is the version. For a Refused the decoder gives back both a message and the
    // OtherVersion error, so a caller must not take a filled message to mean that there was no
    // error.
    b[2] = 9;
    const ReadResult r = decode(b);
    ASSERT_TRUE(r.message);
    EXPECT_EQ(r.error, ReadError::OtherVersion);
    EXPECT_EQ(std::get<Refused>(r.message->body).code, RefusalCode::OtherVersion);
}

TEST(Protocol, ReliableMessagesComeInOrderAndSnapshotsNeverGoBack) {
    MessageWriter w;
    MessageReader r;
    const Bytes first = w.write(Hello{1, 1});
    const Bytes second = w.write(Tap{TapKind::Pause, 0});
    // The refused message must not move the reader's count: first is still accepted right after
    // it, and then second, the same bytes that were refused here.
    EXPECT_EQ(r.read(second, Channel::Reliable).error, ReadError::OutOfOrder) << "a gap";
    EXPECT_TRUE(r.read(first, Channel::Reliable).message);
    EXPECT_EQ(r.read(first, Channel::Reliable).error, ReadError::OutOfOrder) << "a repeat";
    EXPECT_TRUE(r.read(second, Channel::Reliable).message);
    EXPECT_EQ(r.read(w.write(Snapshot{}), Channel::Reliable).error, ReadError::WrongChannel);
    EXPECT_EQ(r.read(w.write(Leave{}), Channel::Unreliable).error, ReadError::WrongChannel);

    // Counted modulo 65536, 0 comes one step after 65535 and 3 comes three steps after 0, so both
    // are newer. Going from 3 back to 0 is a step backwards and therefore Stale. Unlike the
    // reliable channel, a gap is allowed here.
    const Bytes s1 = encode(Snapshot{}, 65535), s2 = encode(Snapshot{}, 0), s3 = encode(Snapshot{}, 3);
    EXPECT_TRUE(r.read(s1, Channel::Unreliable).message);
    EXPECT_TRUE(r.read(s2, Channel::Unreliable).message) << "the numbers wrap";
    EXPECT_TRUE(r.read(s3, Channel::Unreliable).message) << "a lost snapshot leaves a gap";
    EXPECT_EQ(r.read(s2, Channel::Unreliable).error, ReadError::Stale);
}

TEST(Protocol, TheRelaysNumbersRunApartFromTheGamesAndSurviveANewPeer) {
    // Two writers that both start their own count feed one reader. With a single count in the
    // reader, the game's Hello would look like a repeat of the relay's first message.
    MessageWriter relay, game;
    MessageReader r;
    EXPECT_TRUE(r.read(relay.write(RoomCreated{roomCodeFromBits(1)}), Channel::Reliable).message);
    EXPECT_TRUE(r.read(game.write(Hello{}), Channel::Reliable).message);
    EXPECT_TRUE(r.read(relay.write(PeerJoined{}), Channel::Reliable).message);
    // A guest that comes back numbers from 0 again; the relay goes on.
    r.resetGame();
    // The new writer starts over while PeerLeft is the relay's third message. Had the reset
    // cleared the relay's count too, PeerLeft would be refused as a gap.
    MessageWriter rejoined;
    EXPECT_TRUE(r.read(rejoined.write(Hello{}), Channel::Reliable).message);
    EXPECT_TRUE(r.read(relay.write(PeerLeft{}), Channel::Reliable).message);
}

TEST(RoomCode, TheAlphabetHas32CharactersAndNoLookAlikes) {
    EXPECT_EQ(kRoomCodeAlphabet.size(), 32u);
    for (char c : kRoomCodeAlphabet) {
        // The first and the last place of a character agree only if it occurs once.
        EXPECT_EQ(kRoomCodeAlphabet.find(c), kRoomCodeAlphabet.rfind(c)) << c;
        EXPECT_EQ(std::string_view("ILOU").find(c), std::string_view::npos) << c;
    }
    // 35 bits, each code its own.
    EXPECT_EQ(toString(roomCodeFromBits(0)), "0000000");
    // 32 characters carry 5 bits each, so 7 of them hold 35 bits. With all 35 set, each character
    // is the alphabet's last.
    EXPECT_EQ(toString(roomCodeFromBits((1ull << 35) - 1)), "ZZZZZZZ");
    // Bits 0 and 30 are both the lowest bit of a group of five, so the codes differ only if a
    // character's place counts.
    EXPECT_NE(toString(roomCodeFromBits(1)), toString(roomCodeFromBits(1ull << 30)));
    EXPECT_TRUE(isRoomCode(toString(newRoomCode())));
}

TEST(RoomCode, WhatAPlayerTypesReadsAsTheCodeTheyMeant) {
    const struct {
        const char* typed;
        const char* code;  // null: not a code
    } cases[] = {
        {"7KQ2M9Z", "7KQ2M9Z"}, {"7kq2m9z", "7KQ2M9Z"}, {"7KQ-2M9 Z", "7KQ2M9Z"},
        {"O0IiLl1", "0011111"}, {"7KQ2M9", nullptr},    {"7KQ2M9ZZ", nullptr},
        {"7KQ2M9U", nullptr},   {"7KQ2M9!", nullptr},   {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto code = parseRoomCode(c.typed);
        if (c.code)
            EXPECT_EQ(code ? toString(*code) : "(none)", c.code) << c.typed;
        else
            EXPECT_FALSE(code) << c.typed;
    }
}

TEST(HostPort, ReadsAHostAndAPort) {
    // Ports run from 1 to 65535, so 0 and 65536 are the nearest values outside. Digits followed by
    // anything else, an empty host and a space in the host are refused too.
    const struct {
        const char* text;
        bool ok;
        const char* host;
        int port;
    } cases[] = {
        {"127.0.0.1:7777", true, "127.0.0.1", 7777},
        {"relay.example:1", true, "relay.example", 1},
        {"127.0.0.1", false, "", 0},
        {":7777", false, "", 0},
        {"host:", false, "", 0},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:77x", false, "", 0},
        {"a b:7777", false, "", 0},
    };
    for (const auto& c : cases) {
        const auto hp = parseHostPort(c.text);
        EXPECT_EQ(bool(hp), c.ok) << c.text;
        // Both conditions are needed: hp may be empty, and a row that should fail has no host or
        // port to compare.
        if (hp && c.ok) {
            EXPECT_EQ(hp->host, c.host) << c.text;
            EXPECT_EQ(hp->port, c.port) << c.text;
        }
    }
}

}  // namespace
}  // namespace discup::net
