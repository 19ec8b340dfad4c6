/*
 * Turns a flight recording into a self-checking byte string and back. Encoding writes every field
 * into a body through TWriter, then frames it as the magic bytes, the format number, the body
 * length, the body and a CRC-32 of everything before the checksum. Decoding checks that frame in
 * the same order before a TReader walks the body, so each writer function and its reader must keep
 * exactly the same field order. Every count and length is bounded before it sizes an allocation,
 * and any shortfall or leftover byte raises TRecordingError. Fingerprint and DependencyDifferences
 * let a caller refuse a recording made over other data.
 */
#include "world/flight_recording.h"

#include <cstring>

#include "base/capacities.h"
#include "base/files/crc32.h"

namespace zerant {

namespace {

constexpr char kMagic[8] = {'Z', 'E', 'R', 'A', 'N', 'T', 'F', 'R'};
// A day and a night of flight at the fastest tick: no flight is longer.
constexpr uint64_t kMaxTicks = 40ull * 60 * 60 * 24;
// Caps the decoded picture count before the loop that reads the pictures.
constexpr uint64_t kMaxPictures = 64;
// One bit per flight key; higher bits of a key byte are dropped when written and masked off when
// read.
constexpr int kKeyBits = 4;
constexpr uint8_t kKeyMask = (1 << kKeyBits) - 1;
// Bits of the single flags byte; any other bit is ignored when read.
constexpr uint8_t kCheatFlag = 1;
constexpr uint8_t kKeptFlag = 2;

// Appends to one growing string; EncodeRecording uses one writer for the body and a second one for
// the framed file.
class TWriter {
 public:
  // Little-endian base 128: seven bits a byte, low group first, with the top bit set while more
  // follow, so 300 is written as 0xAC then 0x02.
  void Varint(uint64_t value) {
    while (value >= 0x80) {
      bytes_ += static_cast<char>((value & 0x7F) | 0x80);
      value >>= 7;
    }
    bytes_ += static_cast<char>(value);
  }
  // Zigzag mapping keeps small negatives short: 0, -1, 1, -2 and -3 become 0, 1, 2, 3 and 5,
  // because the right shift yields all ones for a negative value.
  void Signed(int64_t value) {
    Varint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
  }
  void Byte(uint8_t value) { bytes_ += static_cast<char>(value); }
  // Least significant byte first.
  void Fixed(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
  }
  // Goes through Fixed as eight little-endian bytes, so the reader restores the same value bit for
  // bit.
  void Real(double value) {
    uint64_t bits;  // the double's own bits (the browser's library has no bit_cast)
    std::memcpy(&bits, &value, sizeof bits);
    Fixed(bits, 8);
  }
  // The length comes first as a varint, then the raw bytes with no terminator.
  void Text(const std::string& text) {
    Varint(text.size());
    bytes_ += text;
  }
  std::string& Bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// Reads a view it does not own, so the bytes must outlive the reader; every read checks what
// remains and throws rather than running past the end.
class TReader {
 public:
  explicit TReader(std::string_view bytes) : bytes_(bytes) {}

  // Accepts at most ten bytes (shifts 0 to 63); if the tenth byte still flags more, the number is
  // rejected.
  uint64_t Varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t byte = Byte();
      value |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    throw TRecordingError("damaged (a number runs on past its end)");
  }
  // Undoes the zigzag mapping: 5 gives 2 xor -1, which is -3.
  int64_t Signed64() {
    const uint64_t v = Varint();
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }
  // Used for every int field, so a value outside 32 bits is rejected rather than truncated.
  int Signed() {
    const int64_t value = Signed64();
    if (value < INT32_MIN || value > INT32_MAX)
      throw TRecordingError("damaged (a number too large)");
    return static_cast<int>(value);
  }
  uint8_t Byte() {
    if (at_ >= bytes_.size()) throw TRecordingError("cut short");
    return static_cast<uint8_t>(bytes_[at_++]);
  }
  uint64_t Fixed(int size) {
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<uint64_t>(Byte()) << (8 * i);
    return value;
  }
  double Real() {
    const uint64_t bits = Fixed(8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // The length limit is checked before the remaining bytes, so an absurd length reports as
  // damaged, not cut short; at_ never exceeds the size, so the subtraction cannot wrap.
  std::string Text() {
    const uint64_t size = Varint();
    if (size > static_cast<uint64_t>(kMaxStringLength)) {
      throw TRecordingError("damaged (a name longer than " + std::to_string(kMaxStringLength) +
                            " characters)");
    }
    if (size > bytes_.size() - at_) throw TRecordingError("cut short");
    std::string text(bytes_.substr(at_, size));
    at_ += size;
    return text;
  }
  size_t Left() const { return bytes_.size() - at_; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// This field order is the file format, and ReadSetup must read the same fields in the same order;
// the random seed takes four fixed bytes.
void WriteSetup(TWriter& w, const TMissionSetup& setup) {
  const TMissionWorldSetup& m = setup.Mission;
  w.Text(m.BackdropPicture);
  for (int value : {m.BackdropX, m.BackdropY, m.Meteorites, m.Stars, m.Pickups, m.TargetScore,
                    m.ShipX, m.ShipY, m.ShipDamage, m.ShipEnergy}) {
    w.Signed(value);
  }
  w.Text(m.ShipFile);
  w.Signed(m.Score);
  const TShipSetup& s = setup.Ship;
  w.Text(s.Picture);
  w.Text(s.ThrustPicture);
  w.Real(s.Acceleration);
  w.Real(s.EnergyUse);
  w.Signed(s.CrashDamage);
  w.Signed(s.Handling);
  w.Fixed(setup.Random.RandSeed, 4);
}

// Mirrors WriteSetup; a name longer than kMaxStringLength or an int past 32 bits throws.
TMissionSetup ReadSetup(TReader& r) {
  TMissionSetup setup;
  TMissionWorldSetup& m = setup.Mission;
  m.BackdropPicture = r.Text();
  for (int* value : {&m.BackdropX, &m.BackdropY, &m.Meteorites, &m.Stars, &m.Pickups,
                     &m.TargetScore, &m.ShipX, &m.ShipY, &m.ShipDamage, &m.ShipEnergy}) {
    *value = r.Signed();
  }
  m.ShipFile = r.Text();
  m.Score = r.Signed();
  TShipSetup& s = setup.Ship;
  s.Picture = r.Text();
  s.ThrustPicture = r.Text();
  s.Acceleration = r.Real();
  s.EnergyUse = r.Real();
  s.CrashDamage = r.Signed();
  s.Handling = r.Signed();
  setup.Random.RandSeed = static_cast<uint32_t>(r.Fixed(4));
  return setup;
}

// The keys as runs of ticks holding the same keys.
void WriteKeys(TWriter& w, const std::vector<uint8_t>& keys) {
  // Pairs of run length and key bits, built by lengthening the last run while the masked bits
  // repeat.
  std::vector<std::pair<uint64_t, uint8_t>> runs;
  for (const uint8_t k : keys) {
    const uint8_t bits = k & kKeyMask;
    if (runs.empty() || runs.back().second != bits) {
      runs.push_back({1, bits});
    } else {
      ++runs.back().first;
    }
  }
  // The total tick count comes first so the reader can check that the runs add up. Each run is one
  // varint holding the length shifted past the four key bits, so three ticks of Up followed by two
  // of nothing give 52 and 32.
  w.Varint(keys.size());
  w.Varint(runs.size());
  for (const auto& [length, bits] : runs) w.Varint(length << kKeyBits | bits);
}

std::vector<uint8_t> ReadKeys(TReader& r) {
  // kMaxTicks bounds the reserve below; runs cannot outnumber ticks because every run covers at
  // least one tick.
  const uint64_t ticks = r.Varint();
  if (ticks > kMaxTicks) throw TRecordingError("damaged (a flight longer than a day)");
  const uint64_t runs = r.Varint();
  if (runs > ticks) throw TRecordingError("damaged (more key changes than ticks)");
  std::vector<uint8_t> keys;
  keys.reserve(ticks);
  for (uint64_t i = 0; i < runs; ++i) {
    const uint64_t run = r.Varint();
    const uint64_t length = run >> kKeyBits;
    // keys.size() never exceeds ticks here, so the subtraction cannot wrap; the writer never emits
    // a zero-length run.
    if (length == 0 || length > ticks - keys.size()) {
      throw TRecordingError("damaged (its keys do not add up to its ticks)");
    }
    keys.insert(keys.end(), length, static_cast<uint8_t>(run & kKeyMask));
  }
  // Runs that stop short of the declared tick count fail here.
  if (keys.size() != ticks) throw TRecordingError("damaged (its keys do not add up to its ticks)");
  return keys;
}

// Each tick is stored as the gap from the previous character, so ticks 5, 5 and 12 are written as
// 5, 0 and 7; this relies on the list being in tick order.
void WriteTyped(TWriter& w, const std::vector<TTypedKey>& typed) {
  w.Varint(typed.size());
  int tick = 0;
  for (const TTypedKey& key : typed) {
    w.Varint(static_cast<uint64_t>(key.Tick - tick));
    w.Byte(key.Char);
    tick = key.Tick;
  }
}

std::vector<TTypedKey> ReadTyped(TReader& r, int ticks) {
  const uint64_t count = r.Varint();
  // Each typed character takes two bytes at least.
  if (count > r.Left() / 2) throw TRecordingError("cut short");
  std::vector<TTypedKey> typed;
  typed.reserve(count);
  uint64_t tick = 0;
  for (uint64_t i = 0; i < count; ++i) {
    // Summing the gaps restores absolute ticks. A tick equal to the tick count is allowed;
    // playback applies such a character after the last frame.
    tick += r.Varint();
    if (tick > static_cast<uint64_t>(ticks)) {
      throw TRecordingError("damaged (a key typed after its last tick)");
    }
    typed.push_back({static_cast<int>(tick), r.Byte()});
  }
  return typed;
}

}  // namespace

// Any value other than Won or Lost, Left included, gives "Left".
const char* FlightResultText(TFlightResult result) {
  switch (result) {
    case TFlightResult::Won:
      return "Won";
    case TFlightResult::Lost:
      return "Lost";
    default:
      return "Left";
  }
}

// For each byte, xor it in and then multiply by the FNV prime, so the result depends on byte
// order.
uint64_t Fingerprint(std::string_view bytes) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (const char byte : bytes) {
    hash ^= static_cast<uint8_t>(byte);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

// The body is built first because the file header carries its length ahead of it.
std::string EncodeRecording(const TFlightRecording& recording) {
  TWriter body;
  const TFlightDependencies& d = recording.Dependencies;
  body.Text(d.GameVersion);
  body.Signed(d.WorldRules);
  // A negative date is stored as 0 because the field is unsigned.
  body.Varint(static_cast<uint64_t>(recording.Date < 0 ? 0 : recording.Date));
  body.Text(recording.MissionTitle);
  body.Text(recording.ShipName);
  body.Byte(static_cast<uint8_t>(recording.Result));
  body.Signed(recording.CampaignMission);
  body.Signed(recording.Money);
  body.Byte((recording.CheatMode ? kCheatFlag : 0) | (recording.Kept ? kKeptFlag : 0));
  body.Text(d.MissionFile);
  body.Fixed(d.MissionFingerprint, 8);
  body.Text(d.ShipFile);
  body.Fixed(d.ShipFingerprint, 8);
  body.Varint(d.Pictures.size());
  for (const TPictureSize& picture : d.Pictures) {
    body.Text(picture.Name);
    body.Signed(picture.Width);
    body.Signed(picture.Height);
  }
  body.Signed(d.PlayfieldWidth);
  body.Signed(d.PlayfieldHeight);
  WriteSetup(body, recording.Setup);
  WriteKeys(body, recording.Keys);
  WriteTyped(body, recording.Typed);

  TWriter file;
  file.Bytes().append(kMagic, sizeof kMagic);
  file.Varint(kRecordingFormat);
  file.Varint(body.Bytes().size());
  file.Bytes() += body.Bytes();
  // The CRC-32 covers everything before it: magic, format, length and body.
  file.Fixed(Crc32(file.Bytes()), 4);
  return file.Bytes();
}

TFlightRecording DecodeRecording(std::string_view bytes) {
  // The size cap is checked before any parsing.
  if (bytes.size() > kRecordingMaxBytes) {
    throw TRecordingError("too large to be a flight recording (" + std::to_string(bytes.size()) +
                          " bytes)");
  }
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    throw TRecordingError("not a flight recording");
  }
  TReader head(bytes.substr(sizeof kMagic));
  const uint64_t format = head.Varint();
  // A newer format is refused with both numbers; any format from 1 to kRecordingFormat is read
  // with the single layout below.
  if (format > static_cast<uint64_t>(kRecordingFormat)) {
    throw TRecordingError("made by a newer version of the game (recording format " +
                          std::to_string(format) + "; this game reads format " +
                          std::to_string(kRecordingFormat) + ")");
  }
  if (format == 0) throw TRecordingError("damaged (recording format 0)");
  const uint64_t length = head.Varint();
  // Exactly four bytes, the checksum, must follow the body: fewer means cut short, more means
  // damaged.
  if (length > head.Left() || head.Left() - length < 4) throw TRecordingError("cut short");
  if (head.Left() - length > 4) throw TRecordingError("damaged (more bytes after its end)");
  // The checksum is verified before any field is read, so corrupted content shows as a checksum
  // mismatch rather than as an odd field error.
  const size_t checked = bytes.size() - 4;
  TReader crc(bytes.substr(checked));
  if (Crc32(bytes.substr(0, checked)) != crc.Fixed(4)) {
    throw TRecordingError("damaged (its checksum does not match)");
  }

  // With exactly four bytes after the body, the body ends where the checksum begins.
  TReader r(bytes.substr(checked - length, length));
  TFlightRecording recording;
  TFlightDependencies& d = recording.Dependencies;
  d.GameVersion = r.Text();
  d.WorldRules = r.Signed();
  // The top bit is cleared so the date read back is never negative.
  recording.Date = static_cast<int64_t>(r.Varint() & 0x7FFFFFFFFFFFFFFFull);
  recording.MissionTitle = r.Text();
  recording.ShipName = r.Text();
  const uint8_t result = r.Byte();
  // Only Left, Won and Lost (0 to 2) are accepted.
  if (result > static_cast<uint8_t>(TFlightResult::Lost)) {
    throw TRecordingError("damaged (an unknown result)");
  }
  recording.Result = static_cast<TFlightResult>(result);
  recording.CampaignMission = r.Signed();
  recording.Money = r.Signed();
  const uint8_t flags = r.Byte();
  recording.CheatMode = (flags & kCheatFlag) != 0;
  recording.Kept = (flags & kKeptFlag) != 0;
  d.MissionFile = r.Text();
  d.MissionFingerprint = r.Fixed(8);
  d.ShipFile = r.Text();
  d.ShipFingerprint = r.Fixed(8);
  const uint64_t pictures = r.Varint();
  if (pictures > kMaxPictures) throw TRecordingError("damaged (too many pictures)");
  for (uint64_t i = 0; i < pictures; ++i) {
    TPictureSize picture;
    picture.Name = r.Text();
    picture.Width = r.Signed();
    picture.Height = r.Signed();
    d.Pictures.push_back(std::move(picture));
  }
  d.PlayfieldWidth = r.Signed();
  d.PlayfieldHeight = r.Signed();
  recording.Setup = ReadSetup(r);
  recording.Keys = ReadKeys(r);
  // Typed ticks are checked against the key count just read, so the keys must be decoded first.
  recording.Typed = ReadTyped(r, recording.Ticks());
  if (r.Left() != 0) throw TRecordingError("damaged (more bytes after its last field)");
  return recording;
}

// Collects readable differences in a fixed order: rules, mission, ship, each recorded picture,
// then playfield.
std::vector<std::string> DependencyDifferences(const TFlightDependencies& recorded,
                                               const TFlightDependencies& installed) {
  std::vector<std::string> differences;
  if (recorded.WorldRules != installed.WorldRules) {
    differences.push_back("the game's rules have changed since (" + recorded.GameVersion +
                          " flew by rules " + std::to_string(recorded.WorldRules) +
                          ", this game by rules " + std::to_string(installed.WorldRules) + ")");
  }
  // The fingerprint is compared only when the names match, so a different file reports one line,
  // not two.
  if (recorded.MissionFile != installed.MissionFile) {
    differences.push_back("the mission is " + recorded.MissionFile + ", not " +
                          installed.MissionFile);
  } else if (recorded.MissionFingerprint != installed.MissionFingerprint) {
    differences.push_back("the mission file " + recorded.MissionFile + " is not the same");
  }
  if (recorded.ShipFile != installed.ShipFile) {
    differences.push_back("the ship is " + recorded.ShipFile + ", not " + installed.ShipFile);
  } else if (recorded.ShipFingerprint != installed.ShipFingerprint) {
    differences.push_back("the ship file " + recorded.ShipFile + " is not the same");
  }
  // Only pictures the recording names are checked, and extra installed pictures go unreported;
  // when names repeat, the last installed entry wins.
  for (const TPictureSize& picture : recorded.Pictures) {
    const TPictureSize* now = nullptr;
    for (const TPictureSize& candidate : installed.Pictures) {
      if (candidate.Name == picture.Name) now = &candidate;
    }
    const auto size = [](const TPictureSize& p) {
      return std::to_string(p.Width) + " x " + std::to_string(p.Height);
    };
    if (now == nullptr) {
      differences.push_back("the picture " + picture.Name + " is missing");
    } else if (now->Width != picture.Width || now->Height != picture.Height) {
      differences.push_back("the picture " + picture.Name + " is " + size(*now) + ", not " +
                            size(picture));
    }
  }
  if (recorded.PlayfieldWidth != installed.PlayfieldWidth ||
      recorded.PlayfieldHeight != installed.PlayfieldHeight) {
    // The installed size comes first, then the recorded one, as in "the playfield is 800 x 600,
    // not 640 x 480".
    differences.push_back("the playfield is " + std::to_string(installed.PlayfieldWidth) + " x " +
                          std::to_string(installed.PlayfieldHeight) + ", not " +
                          std::to_string(recorded.PlayfieldWidth) + " x " +
                          std::to_string(recorded.PlayfieldHeight));
  }
  return differences;
}

}  // namespace zerant
