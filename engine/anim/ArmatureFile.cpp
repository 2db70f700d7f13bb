#include "engine/anim/ArmatureFile.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/SpriteSheet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace hx {

namespace {
using Json = nlohmann::json;

constexpr double kMaxMagnitude = 1e9;
constexpr double kMaxDuration = 1e6;
constexpr double kMaxFrameRate = 1000;
constexpr const char* kTrackProperties[] = {"position", "scale", "rotation", "opacity", "image"};

// Why the file is refused; `where` leads the message so the log line points at the culprit.
class BadFile : public std::runtime_error {
public:
    BadFile(const std::string& where, const std::string& problem) : std::runtime_error(where + ": " + problem) {}
};

void require(bool ok, const std::string& where, const std::string& problem) {
    if (!ok) throw BadFile(where, problem);
}

const Json& requireObject(const Json& value, const std::string& where) {
    require(value.is_object(), where, "must be an object");
    return value;
}

const Json& member(const Json& object, const char* key, const std::string& where) {
    auto found = object.find(key);
    require(found != object.end(), where, std::string("needs \"") + key + "\"");
    return *found;
}

const Json& listAt(const Json& object, const char* key, const std::string& where) {
    const Json& list = member(object, key, where);
    require(list.is_array(), where, std::string("\"") + key + "\" must be a list");
    return list;
}

std::string textAt(const Json& object, const char* key, const std::string& where) {
    const Json& value = member(object, key, where);
    require(value.is_string() && !value.get_ref<const std::string&>().empty(), where,
            std::string("\"") + key + "\" must be a non-empty text");
    return value.get<std::string>();
}

float numberAt(const Json& object, const char* key, const std::string& where) {
    const Json& value = member(object, key, where);
    double number = value.is_number() ? value.get<double>() : NAN;
    require(std::isfinite(number) && std::fabs(number) <= kMaxMagnitude, where,
            std::string("\"") + key + "\" must be a number");
    return static_cast<float>(number);
}

float numberOr(const Json& object, const char* key, float fallback, const std::string& where) {
    return object.contains(key) ? numberAt(object, key, where) : fallback;
}

float opacityOf(float value, const std::string& where) {
    require(value >= 0 && value <= 255, where, "the opacity must lie in 0..255");
    return value;
}

std::string frameName(std::string name, const std::string& where) {
    require(SpriteFrameCache::instance().hasFrame(name), where, "the frame " + name + " is in no loaded sprite sheet");
    return name;
}

BonePose readPose(const Json& bone, const std::string& where) {
    BonePose pose;
    pose.position = {numberOr(bone, "x", 0, where), numberOr(bone, "y", 0, where)};
    pose.scale = {numberOr(bone, "scaleX", 1, where), numberOr(bone, "scaleY", 1, where)};
    pose.rotation = numberOr(bone, "rotation", 0, where);
    pose.opacity = opacityOf(numberOr(bone, "opacity", 255, where), where);
    return pose;
}

BoneData readBone(const Json& json, const ArmatureData& armature, const std::string& where) {
    requireObject(json, where + ", a bone");
    BoneData bone;
    bone.name = textAt(json, "name", where + ", a bone");
    std::string at = where + ", bone " + bone.name;
    require(armature.findBone(bone.name) < 0, at, "is defined twice");
    if (json.contains("parent")) {
        std::string parent = textAt(json, "parent", at);
        bone.parent = armature.findBone(parent);
        require(bone.parent >= 0, at, "its parent " + parent + " is not a bone listed before it");
    }
    if (json.contains("image")) bone.image = frameName(textAt(json, "image", at), at);
    if (json.contains("z")) {
        const Json& z = member(json, "z", at);
        require(z.is_number_integer() && z.get<std::int64_t>() >= INT_MIN && z.get<std::int64_t>() <= INT_MAX, at,
                "\"z\" must be a whole number");
        bone.z = static_cast<int>(z.get<std::int64_t>());
    }
    bone.pose = readPose(json, at);
    return bone;
}

Vec2 readPair(const Json& key, const std::string& where) { return {numberAt(key, "x", where), numberAt(key, "y", where)}; }
float readNumber(const Json& key, const std::string& where) { return numberAt(key, "value", where); }
float readOpacity(const Json& key, const std::string& where) { return opacityOf(numberAt(key, "value", where), where); }
std::string readImage(const Json& key, const std::string& where) { return frameName(textAt(key, "value", where), where); }

template <class T>
std::vector<Keyframe<T>> readKeys(const Json& track, const char* property, float duration, const std::string& where,
                                  T (*readValue)(const Json&, const std::string&)) {
    std::vector<Keyframe<T>> keys;
    if (!track.contains(property)) return keys;
    std::string at = where + ", " + property;
    const Json& list = member(track, property, at);
    require(list.is_array(), at, "must be a list of keyframes");
    for (const Json& key : list) {
        std::string keyAt = at + " keyframe " + std::to_string(keys.size());
        requireObject(key, keyAt);
        float frame = numberAt(key, "frame", keyAt);
        require(frame >= 0 && frame <= duration, keyAt, "\"frame\" lies outside the movement");
        require(keys.empty() || frame > keys.back().frame, keyAt, "must come after the keyframe before it");
        keys.push_back({frame, readValue(key, keyAt)});
    }
    return keys;
}

BoneTrack readTrack(const Json& json, float duration, const std::string& where) {
    requireObject(json, where);
    for (const auto& item : json.items()) {
        bool known = std::find(std::begin(kTrackProperties), std::end(kTrackProperties), item.key()) !=
                     std::end(kTrackProperties);
        require(known, where, "has no property " + item.key() + " (position, scale, rotation, opacity, image)");
    }
    BoneTrack track;
    track.position = readKeys(json, "position", duration, where, readPair);
    track.scale = readKeys(json, "scale", duration, where, readPair);
    track.rotation = readKeys(json, "rotation", duration, where, readNumber);
    track.opacity = readKeys(json, "opacity", duration, where, readOpacity);
    track.image = readKeys(json, "image", duration, where, readImage);
    return track;
}

MovementData readMovement(const Json& json, const ArmatureData& armature, const std::string& where) {
    requireObject(json, where + ", a movement");
    MovementData movement;
    movement.name = textAt(json, "name", where + ", a movement");
    std::string at = where + ", movement " + movement.name;
    require(!armature.findMovement(movement.name), at, "is defined twice");
    movement.duration = numberAt(json, "duration", at);
    require(movement.duration >= 1 && movement.duration <= kMaxDuration, at, "\"duration\" must be 1 to 1000000 frames");
    movement.frameRate = numberOr(json, "frameRate", 60, at);
    require(movement.frameRate > 0 && movement.frameRate <= kMaxFrameRate, at,
            "\"frameRate\" must be above 0 and at most 1000");
    if (json.contains("loop")) {
        const Json& loop = member(json, "loop", at);
        require(loop.is_boolean(), at, "\"loop\" must be true or false");
        movement.loop = loop.get<bool>();
    }
    movement.tracks.resize(armature.bones.size());
    if (!json.contains("tracks")) return movement;
    for (const auto& [boneName, track] : requireObject(member(json, "tracks", at), at + ", \"tracks\"").items()) {
        int bone = armature.findBone(boneName);
        require(bone >= 0, at, "has keyframes for " + boneName + ", which is not one of its bones");
        movement.tracks[static_cast<std::size_t>(bone)] = readTrack(track, movement.duration, at + ", bone " + boneName);
    }
    return movement;
}

std::shared_ptr<const ArmatureData> readArmature(const Json& json, const std::string& path) {
    requireObject(json, path + ": an armature");
    auto armature = std::make_shared<ArmatureData>();
    armature->name = textAt(json, "name", path + ": an armature");
    std::string at = path + ": armature " + armature->name;
    for (const Json& bone : listAt(json, "bones", at)) armature->bones.push_back(readBone(bone, *armature, at));
    require(!armature->bones.empty(), at, "has no bones");
    for (const Json& movement : listAt(json, "movements", at))
        armature->movements.push_back(readMovement(movement, *armature, at));
    return armature;
}

void loadSheets(const Json& file, const std::string& path) {
    for (const Json& sheet : listAt(file, "sheets", path)) {
        require(sheet.is_string(), path, "\"sheets\" must list resource paths");
        const std::string& sheetPath = sheet.get_ref<const std::string&>();
        require(Files::instance().isInsideResourceRoot(sheetPath), path,
                "its sprite sheet " + sheetPath + " lies outside the resource root");
        require(SpriteSheet::load(sheetPath), path, "its sprite sheet " + sheetPath + " cannot be loaded");
    }
}

ArmatureList readArmatures(const Json& file, const std::string& path) {
    ArmatureList armatures;
    for (const Json& json : listAt(file, "armatures", path)) {
        auto armature = readArmature(json, path);
        for (const auto& earlier : armatures)
            require(earlier->name != armature->name, path, "armature " + armature->name + " is defined twice");
        armatures.push_back(std::move(armature));
    }
    return armatures;
}
} // namespace

std::optional<ArmatureList> readArmatureFile(const std::string& text, const std::string& path) {
    try {
        Json file = Json::parse(text, nullptr, false);
        require(!file.is_discarded(), path, "malformed JSON");
        requireObject(file, path);
        loadSheets(file, path);
        return readArmatures(file, path);
    } catch (const BadFile& error) {
        log::error("Armature", "%s", error.what());
        return std::nullopt;
    }
}

} // namespace hx
