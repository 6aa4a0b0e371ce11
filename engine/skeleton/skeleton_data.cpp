/*
 * Turns JSON descriptors into skeleton data and answers lookups on it. load() reads a file through
 * parse() and caches the result by path; when the file is missing or unusable it falls back to
 * genericData(), a built-in set of clips, so callers get a usable object either way. parse() also
 * puts events and poses in time order, which SkeletonAnimation and poseAt() depend on when they
 * walk them.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/asset_paths.h"

namespace engine {
namespace {

SkeletonData makeGeneric() {
    SkeletonData d;
    d.generic = true;
    // Durations of the stand-in clips, in seconds; loops are the idle stances.
    const std::pair<const char*, std::pair<float, bool>> clips[] = {
        {"stand", {1.0f, true}},     {"run", {0.8f, true}},       {"idle", {1.2f, true}},
        {"wait3", {1.5f, true}},     {"attack", {1.0f, false}},   {"skill1", {1.5f, false}},
        {"skill2", {1.5f, false}},   {"skill3", {1.5f, false}},   {"skill4", {1.5f, false}},
        {"hurt", {0.4f, false}},     {"dead", {1.0f, false}},     {"win", {1.5f, false}},
        {"summon", {1.2f, false}},   {"change", {1.0f, false}},   {"texiao01", {1.0f, false}},
        {"texiao02", {1.0f, false}}, {"texiao03", {1.0f, true}},  {"texiao04", {1.0f, false}},
        {"texiao05", {1.0f, false}}, {"texiao06", {1.0f, false}}, {"wait", {1.2f, false}},
        {"wait1", {1.2f, false}},    {"walk", {0.8f, true}},      {"lie", {1.0f, true}},
    };
    // These clips have neither events nor poses, so they only report completion and poseAt()
    // returns its default pose for them.
    for (const auto& [name, info] : clips) d.animations[name] = {info.first, info.second, {}, {}};
    d.bones = {{"Pleft", {-50, 0}},   {"Pright", {50, 0}},    {"Phead", {0, 160}},    {"Pchest", {0, 100}},
               {"Phurt", {0, 80}},    {"Pfoot", {0, 0}},      {"Pattack", {60, 90}},  {"Pfootl", {-20, 0}},
               {"Pfootr", {20, 0}},   {"Pskill1", {60, 100}}, {"Pskill2", {60, 100}}, {"Pskill3", {60, 100}},
               {"Pskill4", {60, 100}}};
    d.skins = {"default"};
    d.attackPoints = {{60, 90}};
    return d;
}

// A value of another type counts as missing, so the text "1.5" yields the fallback and not 1.5.
float numberAt(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// [time, dx, dy, rotation, sx, sy, alpha]; the missing tail keeps the rest pose.
std::optional<SkeletonData::Animation::Pose> poseOf(const nlohmann::json& j) {
    if (!j.is_array() || j.empty()) return std::nullopt;
    // Scales and alpha rest at 1, offsets and rotation at 0: [0.5, 10] is a pose at 0.5 s moved by
    // 10 in x and otherwise at rest.
    float v[7] = {0, 0, 0, 0, 1, 1, 1};
    for (std::size_t i = 0; i < j.size() && i < 7; ++i) {
        // One bad element among the first seven rejects the whole pose; elements after the seventh
        // are ignored.
        if (!j[i].is_number()) return std::nullopt;
        v[i] = j[i].get<float>();
    }
    return SkeletonData::Animation::Pose{v[0], v[1], v[2], v[3], v[4], v[5], std::clamp(v[6], 0.0f, 1.0f)};
}

// Takes [x, y] or an object with x and y. A coordinate absent from the object is 0, so an empty
// object is the origin, while an array that is too short gives no point.
std::optional<SkeletonData::Point> pointOf(const nlohmann::json& j) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number()) {
        return SkeletonData::Point{j[0].get<float>(), j[1].get<float>()};
    }
    if (j.is_object()) return SkeletonData::Point{numberAt(j, "x", 0), numberAt(j, "y", 0)};
    return std::nullopt;
}

}  // namespace

// Only a root that is not an object, or a missing or non-object "animations", makes this return
// nothing. The other sections are optional, and poses, bones, skins or attack points of the wrong
// shape are left out one by one.
std::optional<SkeletonData> SkeletonData::parse(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    auto anims = json.find("animations");
    if (anims == json.end() || !anims->is_object()) return std::nullopt;
    SkeletonData d;
    for (const auto& [name, a] : anims->items()) {
        if (!a.is_object()) continue;
        Animation anim;
        // A negative or absent length becomes 0, which SkeletonAnimation plays as a clip that
        // completes as soon as it is advanced.
        anim.duration = std::max(0.0f, numberAt(a, "duration", 0));
        anim.loop = a.value("loop", false);
        if (auto ev = a.find("events"); ev != a.end() && ev->is_array()) {
            for (const auto& e : *ev) {
                if (e.is_object())
                    anim.events.push_back({e.value("name", std::string()), numberAt(e, "time", 0)});
            }
            // SkeletonAnimation::advance() steps through events by index and stops at the first
            // one not yet due, so a late event ahead of an early one would hold it back. The
            // stable sort keeps file order for events at the same time.
            std::stable_sort(anim.events.begin(), anim.events.end(),
                             [](const auto& x, const auto& y) { return x.time < y.time; });
        }
        if (auto poses = a.find("poses"); poses != a.end() && poses->is_array()) {
            for (const auto& p : *poses) {
                if (auto pose = poseOf(p)) anim.poses.push_back(*pose);
            }
            // poseAt() takes the first pose at or after the asked time, which is right only in
            // ascending order.
            std::stable_sort(anim.poses.begin(), anim.poses.end(),
                             [](const auto& x, const auto& y) { return x.time < y.time; });
        }
        d.animations[name] = std::move(anim);
    }
    if (auto fig = json.find("figure"); fig != json.end() && fig->is_object()) {
        const auto image = fig->find("image");
        float width = 0, height = 0;
        if (auto size = fig->find("size"); size != fig->end()) {
            if (auto p = pointOf(*size)) width = p->x, height = p->y;
        }
        // A figure needs an image name and a positive width and height, otherwise none is stored.
        // The anchor is optional and keeps the defaults of Figure when absent.
        if (image != fig->end() && image->is_string() && width > 0 && height > 0) {
            Figure f;
            f.image = image->get<std::string>();
            f.width = width, f.height = height;
            if (auto anchor = fig->find("anchor"); anchor != fig->end()) {
                if (auto p = pointOf(*anchor)) f.anchorX = p->x, f.anchorY = p->y;
            }
            d.figure = std::move(f);
        }
    }
    if (auto bones = json.find("bones"); bones != json.end() && bones->is_object()) {
        for (const auto& [name, b] : bones->items()) {
            if (auto p = pointOf(b)) d.bones[name] = *p;
        }
    }
    if (auto skins = json.find("skins"); skins != json.end() && skins->is_array()) {
        for (const auto& s : *skins) {
            if (s.is_string()) d.skins.push_back(s.get<std::string>());
        }
    }
    // Keeps the list from being empty, so a skeleton without named skins still accepts setSkin()
    // with this name.
    if (d.skins.empty()) d.skins.push_back("default");
    if (auto pts = json.find("attackPoints"); pts != json.end() && pts->is_array()) {
        for (const auto& p : *pts) {
            if (auto pt = pointOf(p)) d.attackPoints.push_back(*pt);
        }
    }
    return d;
}

std::shared_ptr<const SkeletonData> SkeletonData::genericData() {
    // Built on the first call and shared by later ones; const, so no user can alter it for the
    // others.
    static const auto data = std::make_shared<const SkeletonData>(makeGeneric());
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& skeletonFile) {
    // Lives as long as the program and has no eviction, so a file changed on disk after its first
    // load is not read again.
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    if (auto it = cache.find(skeletonFile); it != cache.end()) return it->second;
    std::shared_ptr<const SkeletonData> data;
    if (const auto text = readAsset(skeletonFile)) {
        // With exceptions turned off, malformed text yields a discarded value. That is not an
        // object, so parse() rejects it and the fallback applies.
        const auto json = nlohmann::json::parse(*text, nullptr, false);
        if (auto parsed = parse(json)) {
            data = std::make_shared<const SkeletonData>(std::move(*parsed));
        } else {
            logOnce("skeleton-descriptor:" + skeletonFile, "no skeleton descriptor in " + skeletonFile);
        }
    } else {
        logOnce("missing-skeleton:" + skeletonFile, "missing skeleton " + skeletonFile);
    }
    if (!data) data = genericData();
    // The fallback is cached too, so a missing file is looked for only once per path.
    cache[skeletonFile] = data;
    return data;
}

// Outside the range of poses the nearest end is held. Time is not wrapped here, while
// SkeletonAnimation::trackTime() keeps growing over loops, so a looping clip needs its time
// reduced to one round before the call.
SkeletonData::Animation::Pose SkeletonData::Animation::poseAt(float time) const {
    if (poses.empty()) return {};
    if (time <= poses.front().time) return poses.front();
    for (std::size_t i = 1; i < poses.size(); ++i) {
        const Pose& b = poses[i];
        if (time > b.time) continue;
        const Pose& a = poses[i - 1];
        // Here a.time < time <= b.time. Between poses at 0 and 2 s with dx 0 and 20, time 0.5
        // gives k 0.25 and dx 5. Two poses at the same time make a jump: the earlier is met at
        // that moment, the later just after it.
        const float k = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1.0f;
        // Rotation is blended as a plain number, so going from 350 to 10 passes through 180 and
        // not through 0.
        auto mix = [k](float x, float y) { return x + (y - x) * k; };
        return {time,
                mix(a.dx, b.dx),
                mix(a.dy, b.dy),
                mix(a.rotation, b.rotation),
                mix(a.sx, b.sx),
                mix(a.sy, b.sy),
                mix(a.alpha, b.alpha)};
    }
    return poses.back();
}

// The pointer leads into this object and must not outlive it. SkeletonAnimation stores it in its
// entries, which holds because it also keeps the data by shared pointer.
const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

bool SkeletonData::hasSkin(const std::string& name) const {
    return std::find(skins.begin(), skins.end(), name) != skins.end();
}

}  // namespace engine
