/*
 * Turns the fields of a parsed JSON object into typed values, collecting faults as text instead of
 * throwing them. A getter looks its key up through Field, directly or by way of FieldOfKind, which
 * notes the name as known; the value is then checked and written to the caller's variable only if
 * it passes. The destructor compares the object's members with the noted names, so all getters
 * must have run before the reader goes out of scope.
 */
#include "content/data/ObjectReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace content {

namespace {

using engine::Json;
using engine::Vector3;

std::string KindOf(const Json& node) {
    if (node.IsNumber()) {
        return "a number";
    }
    if (node.IsString()) {
        return "a string";
    }
    if (node.IsBool()) {
        return "true or false";
    }
    if (node.IsArray()) {
        // The length is part of the text because a vector can fail on its count alone: [1, 2] is
        // reported as "found a list of 2".
        return "a list of " + std::to_string(node.size());
    }
    if (node.IsObject()) {
        return "an object";
    }
    return "null";
}

std::string Format(const Vector3& v) {
    return "[" + ObjectReader::Format(v.x) + ", " + ObjectReader::Format(v.y) + ", " +
           ObjectReader::Format(v.z) + "]";
}

bool Within(float value, Limit limit) {
    switch (limit) {
        case Limit::AboveZero:
            return value > 0.0f;
        case Limit::NotNegative:
            return value >= 0.0f;
        case Limit::Fraction:
            return value >= 0.0f && value <= 1.0f;
        case Limit::Any:
            break;
    }
    return true;
}

// Words the rule that Within applies, so the two switches must change together. Any needs no
// wording, since Within accepts every value under it.
std::string_view LimitText(Limit limit) {
    switch (limit) {
        case Limit::AboveZero:
            return "must be above 0";
        case Limit::NotNegative:
            return "must not be below 0";
        case Limit::Fraction:
            return "must be from 0 to 1";
        case Limit::Any:
            break;
    }
    return "";
}

bool ReadNumber(const Json& node, const std::string& path, FileProblems& problems, float& out, Limit limit) {
    if (!node.IsNumber()) {
        problems.Add(path, "expected a number, found " + KindOf(node));
        return false;
    }
    float value = node.AsFloat();
    // A number that fits a double can still overflow a float, such as 1e39. This test comes before
    // the range test because infinity would pass AboveZero.
    if (!std::isfinite(value)) {
        problems.Add(path, "is too large");
        return false;
    }
    if (!Within(value, limit)) {
        problems.Add(path, std::string(LimitText(limit)) + ", found " + ObjectReader::Format(value));
        return false;
    }
    out = value;
    return true;
}

bool ReadVector(const Json& node, const std::string& path, FileProblems& problems, Vector3& out,
                Limit limit) {
    // The order matters: the kind and the count are settled before any element is indexed.
    if (!node.IsArray() || node.size() != 3 || !node[0].IsNumber() || !node[1].IsNumber() ||
        !node[2].IsNumber()) {
        problems.Add(path, "expected [x, y, z] with three numbers, found " + KindOf(node));
        return false;
    }
    Vector3 value{node[0].AsFloat(), node[1].AsFloat(), node[2].AsFloat()};
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z)) {
        problems.Add(path, "is too large");
        return false;
    }
    // One limit holds for all three components, and a single bad one rejects the whole vector,
    // leaving `out` untouched.
    if (!Within(value.x, limit) || !Within(value.y, limit) || !Within(value.z, limit)) {
        problems.Add(path, std::string(LimitText(limit)) + " in x, y and z, found " + Format(value));
        return false;
    }
    out = value;
    return true;
}

}  // namespace

ObjectReader::ObjectReader(const Json& node, std::string path, FileProblems& problems)
    : m_node(node), m_path(std::move(path)), m_problems(problems) {
    if (!node.IsObject()) {
        m_problems.Add(Path(), "expected an object, found " + KindOf(node));
    }
}

ObjectReader::~ObjectReader() {
    for (const auto& [name, value] : m_node.Members()) {
        // A name counts as known once a getter has asked for it, even if its value was then
        // refused, so a bad field is not reported a second time as unknown.
        if (!m_acceptAll && std::find(m_known.begin(), m_known.end(), name) == m_known.end()) {
            m_problems.Add(PathOf(name), "unknown field");
        }
    }
}

std::string ObjectReader::Format(double number) {
    std::ostringstream text;
    // The stream's default of six significant digits hides float rounding: 0.1f widened to double
    // still prints as 0.1, while 1234567 prints as 1.23457e+06.
    text << number;
    return text.str();
}

const std::string& ObjectReader::Path() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kTopLevel = "top level";
    return m_path.empty() ? kTopLevel : m_path;
}

std::string ObjectReader::PathOf(std::string_view key) const {
    // With the path "objects[4]", the key "type" gives "objects[4].type"; at the top level it is
    // just "type".
    return m_path.empty() ? std::string(key) : m_path + "." + std::string(key);
}

bool ObjectReader::Number(std::string_view key, float& out, Limit limit, Need need) {
    const Json* node = Field(key, need);
    return node && ReadNumber(*node, PathOf(key), m_problems, out, limit);
}

bool ObjectReader::Vector(std::string_view key, Vector3& out, Limit limit, Need need) {
    const Json* node = Field(key, need);
    return node && ReadVector(*node, PathOf(key), m_problems, out, limit);
}

void ObjectReader::Integer(std::string_view key, int& out, int minimum, Need need) {
    const Json* node = FieldOfKind(key, need, &Json::IsNumber, "a whole number");
    if (!node) {
        return;
    }
    // Read as a double so that fractions and values beyond int can be seen before converting: 2.5
    // fails the first test and 3000000000 the last.
    double value = node->AsDouble();
    if (std::trunc(value) != value) {
        Problem(PathOf(key), "expected a whole number, found " + Format(value));
    } else if (value < minimum) {
        Problem(PathOf(key), "must be " + std::to_string(minimum) + " or more, found " + Format(value));
    } else if (value > std::numeric_limits<int>::max()) {
        Problem(PathOf(key), "is too large");
    } else {
        out = node->AsInt();
    }
}

void ObjectReader::Text(std::string_view key, std::string& out, Need need) {
    if (const Json* node = FieldOfKind(key, need, &Json::IsString, "a string")) {
        out = node->AsString();
    }
}

void ObjectReader::VectorList(std::string_view key, std::vector<Vector3>& out, Need need,
                              std::size_t minimum) {
    EachElement(key, need, minimum, [&](const Json& element, const std::string& path) {
        // The entry is added before the element is read and stays if the reading fails, so each
        // list element adds exactly one entry to `out`.
        ReadVector(element, path, m_problems, out.emplace_back(), Limit::Any);
    });
}

const Json* ObjectReader::Field(std::string_view key, Need need) {
    // Noted before the lookup, whether or not the field exists; a getter that bypassed this would
    // have its field reported as unknown.
    m_known.emplace_back(key);
    if (!m_node.Contains(key)) {
        // When the node is no object, the constructor has already said so, and listing each
        // required field as missing would only repeat that fault.
        if (need == Need::Required && m_node.IsObject()) {
            Problem(PathOf(key), "missing required field");
        }
        return nullptr;
    }
    return &m_node[key];
}

// Returns nullptr both for an absent field and for one of the wrong kind, with any fault already
// reported, so callers need only one test.
const Json* ObjectReader::FieldOfKind(std::string_view key, Need need, bool (Json::*isKind)() const,
                                      std::string_view kind) {
    const Json* node = Field(key, need);
    if (node && !(node->*isKind)()) {
        Problem(PathOf(key), "expected " + std::string(kind) + ", found " + KindOf(*node));
        return nullptr;
    }
    return node;
}

}  // namespace content
