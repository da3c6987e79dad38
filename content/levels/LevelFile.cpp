/*
 * Reads a level's JSON into a LevelDescription, or refuses it and says why. Load fetches the text
 * and passes it to Parse, which hands the root object to ReadLevel; from there a small function
 * for each kind of object fills its part through an ObjectReader. Reading goes on after a bad
 * field, so one pass can report several problems. Entries may therefore be left half filled on the
 * way, and Parse gives the level out only if no problem was found.
 */
#include "content/levels/LevelFile.h"

#include <fstream>
#include <span>
#include <sstream>

#include "content/data/ObjectReader.h"
#include "engine/json/Json.h"
#include "game/shop/CustomHelmet.h"
#include "game/shop/CustomPaddle.h"

namespace content {

namespace {

using engine::Json;

// These tables pair the spelling used in level files with the enum value. The spellings are part
// of the file format: changing one makes the files that use it fail to load.
constexpr Named<LevelThemeType> kThemes[] = {{"Jungle", LevelThemeType::Jungle},
                                             {"Winter", LevelThemeType::Winter},
                                             {"Volcanic", LevelThemeType::Volcanic},
                                             {"Swamp", LevelThemeType::Swamp}};

// Files hold the names only, but LevelBuilder later casts the value by number, so renumbering
// CameraValue would change which value a trigger sets without any change here.
constexpr Named<CameraValue> kCameraValues[] = {{"Offset", CameraValue::Offset},
                                                {"FollowSpeed", CameraValue::FollowSpeed},
                                                {"LookAtOffset", CameraValue::LookAtOffset}};

constexpr Named<PropShape> kPropShapes[] = {
    {"Log", PropShape::Log}, {"Box", PropShape::Box}, {"Rock", PropShape::Rock}};

constexpr Named<MoveType> kMoveTypes[] = {
    {"Once", MoveType::Once}, {"Loop", MoveType::Loop}, {"PingPong", MoveType::PingPong}};

constexpr Named<HoldRequirement> kHoldRequirements[] = {
    {"StoppedUntilDistance", HoldRequirement::StoppedUntilDistance},
    {"StoppedUntilCollision", HoldRequirement::StoppedUntilCollision},
    {"KinematicUntilCollision", HoldRequirement::KinematicUntilCollision},
    {"KinematicUntilDistance", HoldRequirement::KinematicUntilDistance}};

constexpr Named<AnimalAnimation> kAnimalAnimations[] = {{"Idle", AnimalAnimation::Idle},
                                                        {"Sleep", AnimalAnimation::Sleep},
                                                        {"Eat", AnimalAnimation::Eat},
                                                        {"Walk", AnimalAnimation::Walk},
                                                        {"Swim", AnimalAnimation::Swim}};

// Reads from the caller's own object: position and rotationY stand beside the other fields in the
// file, not in a nested "placement". Only the position must be given; the heading defaults to 0,
// down the river.
void ReadPlacement(ObjectReader& r, Placement& placement) {
    r.Vector("position", placement.position, Limit::Any, Need::Required);
    r.Number("rotationY", placement.rotationY);
}

// A bank may have no height, but a river without width is refused.
void ReadRiverPoint(ObjectReader& r, RiverPoint& point) {
    r.Vector("position", point.position, Limit::Any, Need::Required);
    r.Number("width", point.width, Limit::AboveZero);
    r.Number("bankHeight", point.bankHeight, Limit::NotNegative);
}

// All three are required, because CameraParameters sets no tuning defaults that a left-out field
// could fall back on.
void ReadCameraParameters(ObjectReader& r, CameraParameters& parameters) {
    r.Vector("offset", parameters.offset, Limit::Any, Need::Required);
    r.Vector("followSpeed", parameters.followSpeed, Limit::NotNegative, Need::Required);
    r.Vector("lookAtOffset", parameters.lookAtOffset, Limit::Any, Need::Required);
}

// Each set is an object inside "camera", so it has to be read through the nested reader; using r
// would look for its fields beside the sets instead of in them.
void ReadCamera(ObjectReader& r, LevelCamera& camera) {
    r.Object("prewarm", Need::Required,
             [&](ObjectReader& set) { ReadCameraParameters(set, camera.prewarm); });
    r.Object("running", Need::Required,
             [&](ObjectReader& set) { ReadCameraParameters(set, camera.running); });
    r.Object("levelEnd", Need::Required,
             [&](ObjectReader& set) { ReadCameraParameters(set, camera.levelEnd); });
}

void ReadCameraTrigger(ObjectReader& r, CameraTrigger& trigger) {
    ReadPlacement(r, trigger.placement);
    r.Vector("size", trigger.size, Limit::AboveZero);
    // Required although the struct has a default: without a type, the trigger would silently
    // change the camera's offset.
    r.Choice<CameraValue>("type", trigger.type, kCameraValues, "camera value", Need::Required);
    r.Vector("values", trigger.values, Limit::Any, Need::Required);
}

void ReadCheckpoint(ObjectReader& r, Checkpoint& checkpoint) {
    ReadPlacement(r, checkpoint.placement);
}

// The width may be left out and is then 10; it spaces the posts as well as sizing the trigger.
void ReadFinish(ObjectReader& r, FinishLine& finish) {
    ReadPlacement(r, finish.placement);
    r.Number("width", finish.width, Limit::AboveZero);
}

void ReadKayak(ObjectReader& r, KayakStart& kayak) {
    ReadPlacement(r, kayak.placement);
    r.Number("maxSpeed", kayak.maxSpeed, Limit::AboveZero);
}

// Like the readers below, this appends the entry first and fills it in place. The reference holds
// because nothing else is added to the list before the function ends, and an entry with a bad
// field goes away with the refused level.
void ReadGeyser(ObjectReader& r, LevelDescription& level) {
    Geyser& geyser = level.geysers.emplace_back();
    r.Vector("position", geyser.position, Limit::Any, Need::Required);
    r.Number("delayBeforePreBurst", geyser.delayBeforePreBurst, Limit::NotNegative);
    r.Number("delayBeforeBurst", geyser.delayBeforeBurst, Limit::NotNegative);
    r.Number("delayAfterBurst", geyser.delayAfterBurst, Limit::NotNegative);
    r.Number("blowForce", geyser.blowForce);
    r.Number("blowTime", geyser.blowTime, Limit::AboveZero);
    r.Number("areaOfEffect", geyser.areaOfEffect, Limit::AboveZero);
    // A share from 0 to 1, while the other numbers here are bounded only from below or, like the
    // force, not at all.
    r.Number("slowDownMultiplier", geyser.slowDownMultiplier, Limit::Fraction);
}

void ReadWhirlpool(ObjectReader& r, LevelDescription& level) {
    WhirlpoolSpot& whirlpool = level.whirlpools.emplace_back();
    r.Vector("position", whirlpool.position, Limit::Any, Need::Required);
    r.Number("radius", whirlpool.radius, Limit::AboveZero);
    r.Number("attractionForce", whirlpool.attractionForce);
    r.Number("torque", whirlpool.torque);
    r.Number("maxAngularVelocity", whirlpool.maxAngularVelocity, Limit::AboveZero);
}

// The speed has no limit, and left out it is 0.
void ReadFastWater(ObjectReader& r, LevelDescription& level) {
    FastWater& water = level.fastWater.emplace_back();
    ReadPlacement(r, water.placement);
    r.Vector("size", water.size, Limit::AboveZero);
    r.Number("speed", water.speed);
}

void ReadBoostPad(ObjectReader& r, LevelDescription& level) {
    BoostPad& pad = level.boostPads.emplace_back();
    ReadPlacement(r, pad.placement);
    r.Vector("size", pad.size, Limit::AboveZero);
    r.Number("force", pad.force);
    r.Number("time", pad.time, Limit::AboveZero);
    r.Number("rotationHelper", pad.rotationHelper, Limit::AboveZero);
}

void ReadExplosive(ObjectReader& r, LevelDescription& level) {
    Explosive& explosive = level.explosives.emplace_back();
    ReadPlacement(r, explosive.placement);
    r.Vector("size", explosive.size, Limit::AboveZero);
    // Unlike the size, this may be negative: it is a point relative to the explosive, on any side
    // of it.
    r.Vector("originOffset", explosive.originOffset);
    r.Number("explosionForce", explosive.explosionForce);
    r.Number("minIntervalBetweenExplosions", explosive.minIntervalBetweenExplosions, Limit::NotNegative);
}

void ReadMoverWaypoint(ObjectReader& r, MoverWaypoint& waypoint) {
    r.Vector("position", waypoint.position, Limit::Any, Need::Required);
    r.Number("delay", waypoint.delay, Limit::NotNegative);
    // The time belongs to the leg that ends at this point, so it is given with the destination.
    r.Number("moveTime", waypoint.moveTime, Limit::AboveZero);
}

void ReadMover(ObjectReader& r, LevelDescription& level) {
    WaypointMover& mover = level.movers.emplace_back();
    r.Choice<PropShape>("prop", mover.prop, kPropShapes, "prop shape");
    r.Choice<MoveType>("moveType", mover.type, kMoveTypes, "move type");
    r.Number("rotationSpeed", mover.rotationSpeed, Limit::NotNegative);
    // At least two, since a single point makes no leg to travel. LevelBuilder also relies on this
    // when it takes the first waypoint without checking.
    r.ObjectList("waypoints", mover.waypoints, ReadMoverWaypoint, Need::Required, 2);
}

void ReadHeldObstacle(ObjectReader& r, LevelDescription& level) {
    HeldObstacle& obstacle = level.heldObstacles.emplace_back();
    ReadPlacement(r, obstacle.placement);
    r.Choice<PropShape>("prop", obstacle.prop, kPropShapes, "prop shape");
    r.Choice<HoldRequirement>("requirement", obstacle.requirement, kHoldRequirements, "requirement");
}

void ReadGrabber(ObjectReader& r, LevelDescription& level) {
    GrabbingCreature& grabber = level.grabbers.emplace_back();
    ReadPlacement(r, grabber.placement);
    r.Number("springForce", grabber.springForce, Limit::NotNegative);
    r.Number("springDamper", grabber.springDamper, Limit::NotNegative);
    r.Number("attractionForce", grabber.attractionForce);
    r.Number("grabTime", grabber.grabTime, Limit::AboveZero);
    r.Number("grabDistance", grabber.grabDistance, Limit::NotNegative);
    r.Number("distanceToLookAtPlayer", grabber.distanceToLookAtPlayer, Limit::NotNegative);
    r.Number("grabEndPushForce", grabber.grabEndPushForce);
    // The presence of "area" is itself the switch: an empty object is enough to give the creature
    // a grab area, with the default size of 4 by 3 by 4.
    r.Object("area", Need::Optional, [&](ObjectReader& area) {
        grabber.hasArea = true;
        area.Vector("offset", grabber.areaOffset);
        area.Vector("size", grabber.areaSize, Limit::AboveZero);
    });
}

void ReadAnimal(ObjectReader& r, LevelDescription& level) {
    AnimalSpot& animal = level.animals.emplace_back();
    ReadPlacement(r, animal.placement);
    r.Choice<AnimalAnimation>("animation", animal.animation, kAnimalAnimations, "animation");
}

void ReadProp(ObjectReader& r, LevelDescription& level) {
    FloatingProp& prop = level.props.emplace_back();
    ReadPlacement(r, prop.placement);
    r.Choice<PropShape>("shape", prop.shape, kPropShapes, "prop shape");
}

// The size may be left out, but no side of it may be 0, as an island is a solid body.
void ReadIsland(ObjectReader& r, LevelDescription& level) {
    Island& island = level.islands.emplace_back();
    ReadPlacement(r, island.placement);
    r.Vector("size", island.size, Limit::AboveZero);
}

// The coin is added before its position is read, so a missing position still leaves an entry; the
// problem it raises refuses the level.
void ReadCoin(ObjectReader& r, LevelDescription& level) {
    r.Vector("position", level.coins.emplace_back().position, Limit::Any, Need::Required);
}

void ReadCoinGroup(ObjectReader& r, LevelDescription& level) {
    // A group shows five of its members on each visit, so a list of four could not fill it.
    r.VectorList("members", level.coinGroups.emplace_back().members, Need::Required, 5);
}

// The catalogue's item names, so a misspelt prize is refused with the level
// instead of being left out of it.
std::span<const Named<CustomHelmet::HelmetType>> HelmetNames() {
    using Type = CustomHelmet::HelmetType;
    // Static, so the array outlives the call and the span handed back stays valid. A new helmet
    // type needs a row here before level files can name it.
    static const Named<Type> names[] = {{CustomHelmet::TypeName(Type::DefaultRed), Type::DefaultRed},
                                        {CustomHelmet::TypeName(Type::Golden), Type::Golden}};
    return names;
}

std::span<const Named<CustomPaddle::PaddleType>> PaddleNames() {
    using Type = CustomPaddle::PaddleType;
    // Kept in the same way as the helmets: a new paddle type needs its own row.
    static const Named<Type> names[] = {{CustomPaddle::TypeName(Type::DefaultWooden), Type::DefaultWooden},
                                        {CustomPaddle::TypeName(Type::Golden), Type::Golden}};
    return names;
}

// Looks the name up as an enum value and then stores the catalogue's own string for it. If the
// field is absent or its name unknown, out is left as it was, which is empty for a new prize. The
// key serves twice, as the field to read and as the word for it in a problem.
template <class Type>
void ReadPrizeItem(ObjectReader& r, std::string_view key, std::string& out,
                   std::span<const Named<Type>> names, const std::string& (*nameOf)(Type)) {
    Type type{};
    if (r.Choice<Type>(key, type, names, key)) {
        out = nameOf(type);
    }
}

void ReadHiddenPrize(ObjectReader& r, LevelDescription& level) {
    HiddenPrize& prize = level.prizes.emplace_back();
    r.Vector("position", prize.position, Limit::Any, Need::Required);
    ReadPrizeItem(r, "helmet", prize.helmet, HelmetNames(), &CustomHelmet::TypeName);
    ReadPrizeItem(r, "paddle", prize.paddle, PaddleNames(), &CustomPaddle::TypeName);
    // Asks whether the fields are there, not whether they could be read: a misspelt helmet has
    // already been reported by its own reader and should not also be reported as missing.
    if (!r.Has("helmet") && !r.Has("paddle")) {
        r.Problem(r.Path(), "a hidden prize needs a helmet, a paddle or both");
    }
}

using ReadObject = void (*)(ObjectReader&, LevelDescription&);

// The "type" of a placed object picks its reader from this table. A new kind needs a function with
// the same two parameters and a row here. Camera triggers and checkpoints are not in it, as they
// have lists of their own in the file.
constexpr Named<ReadObject> kObjectTypes[] = {{"geyser", ReadGeyser},
                                              {"whirlpool", ReadWhirlpool},
                                              {"fastWater", ReadFastWater},
                                              {"boostPad", ReadBoostPad},
                                              {"explosive", ReadExplosive},
                                              {"mover", ReadMover},
                                              {"heldObstacle", ReadHeldObstacle},
                                              {"grabber", ReadGrabber},
                                              {"animal", ReadAnimal},
                                              {"prop", ReadProp},
                                              {"island", ReadIsland},
                                              {"coin", ReadCoin},
                                              {"coinGroup", ReadCoinGroup},
                                              {"hiddenPrize", ReadHiddenPrize}};

// The type is read first, because it decides which other fields the object may have.
void ReadPlacedObject(ObjectReader& r, LevelDescription& level) {
    ReadObject read = nullptr;
    if (r.Choice<ReadObject>("type", read, kObjectTypes, "object type", Need::Required)) {
        read(r, level);
    } else {
        // With no known type, no reader will ask for the remaining fields. Accepting them all
        // keeps one wrong type from bringing further complaints about each of them.
        r.AcceptAllFields();
    }
}

// The limits must not rise from the first to the third: 60, 50, 40 passes and so does 50, 50, 50,
// while 60, 50, 55 is reported at starLimit3.
void ReadStarLimits(ObjectReader& r, LevelDescription& level) {
    bool first = r.Number("starLimit1", level.starLimit1, Limit::AboveZero, Need::Required);
    bool second = r.Number("starLimit2", level.starLimit2, Limit::AboveZero, Need::Required);
    bool third = r.Number("starLimit3", level.starLimit3, Limit::AboveZero, Need::Required);
    // Compares only limits that were really read. A missing first one would still be 0, and a good
    // second one of 50 would then be blamed for being above it.
    if (first && second && level.starLimit2 > level.starLimit1) {
        r.Problem("starLimit2", "must not be above starLimit1 (" + ObjectReader::Format(level.starLimit2) +
                                    " > " + ObjectReader::Format(level.starLimit1) + ")");
    }
    // Checking neighbours is enough: if the third is not above the second, nor the second above
    // the first, the third cannot be above the first.
    if (second && third && level.starLimit3 > level.starLimit2) {
        r.Problem("starLimit3", "must not be above starLimit2 (" + ObjectReader::Format(level.starLimit3) +
                                    " > " + ObjectReader::Format(level.starLimit2) + ")");
    }
}

void ReadLevel(ObjectReader& r, LevelDescription& level) {
    r.Integer("index", level.index, 0, Need::Required);
    // Set after the index and before the optional field is read, so index 3 gives "Level_3" unless
    // the file names a board of its own.
    level.leaderboardId = "Level_" + std::to_string(level.index);
    r.Text("leaderboardId", level.leaderboardId);
    ReadStarLimits(r, level);
    r.Choice<LevelThemeType>("theme", level.theme, kThemes, "theme", Need::Required);
    r.Number("skyHeightOffset", level.skyHeightOffset);
    r.ObjectList("centreLine", level.centreLine, ReadRiverPoint, Need::Required, 2);
    // May be left out, and then stays empty, which stands for the centre line; if given, it needs
    // two points to make a line.
    r.VectorList("racingLine", level.racingLine, Need::Optional, 2);
    r.Object("camera", Need::Required, [&](ObjectReader& camera) { ReadCamera(camera, level.camera); });
    r.ObjectList("cameraTriggers", level.cameraTriggers, ReadCameraTrigger);
    r.ObjectList("checkpoints", level.checkpoints, ReadCheckpoint);
    r.Object("finish", Need::Required, [&](ObjectReader& finish) { ReadFinish(finish, level.finish); });
    r.Object("kayak", Need::Required, [&](ObjectReader& kayak) { ReadKayak(kayak, level.kayak); });
    // Objects of all kinds share one list and may be mixed freely. Each goes to the list of its
    // kind, where the file's order is kept.
    r.EachObject("objects", Need::Optional, 0,
                 [&](ObjectReader& object) { ReadPlacedObject(object, level); });
}

}  // namespace

std::optional<LevelDescription> LevelFile::Load(const std::filesystem::path& path,
                                                std::vector<std::string>& problems) {
    // Opened as binary so that the text reaches the parser byte for byte, without line endings
    // being converted on Windows.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // Problems are filed under the bare file name; the full path appears only here, where it
        // helps to find out why the file did not open.
        FileProblems(path.filename().string(), problems).Add("cannot be read from " + path.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path.filename().string(), problems);
}

// Works on text alone and needs no file; fileName only labels the problems, which go into the
// caller's list.
std::optional<LevelDescription> LevelFile::Parse(std::string_view text, std::string_view fileName,
                                                 std::vector<std::string>& problems) {
    FileProblems found(fileName, problems);
    std::string error;
    std::optional<Json> root = Json::Parse(text, error);
    // Broken JSON leaves no tree to read fields from, so this stops at the one syntax error,
    // unlike mistakes in the fields, which are gathered.
    if (!root) {
        found.Add(error);
        return std::nullopt;
    }
    LevelDescription level;
    {
        // The block ends the reader's life before the problems are counted below, so anything it
        // still reports on closing is included.
        ObjectReader reader(*root, "", found);
        ReadLevel(reader, level);
    }
    // One problem refuses the whole level, so the builder can rely on the limits checked here,
    // such as the two waypoints of a mover.
    if (found.Any()) {
        return std::nullopt;
    }
    return level;
}

}  // namespace content
