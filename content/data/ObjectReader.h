#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/FileProblems.h"
#include "engine/json/Json.h"
#include "engine/math/Vector3.h"

namespace content {

enum class Need { Optional, Required };

// The range a number must lie in.
enum class Limit { Any, AboveZero, NotNegative, Fraction };

// One of the names a choice may take, and what it stands for.
template <class T>
struct Named {
    std::string_view name;
    T value;
};

// Reads the fields of one JSON object of a data file into plain values, each
// fault reported with its path ("objects[4].type: ..."). A field that is
// absent leaves its value as it was, unless it is required. Every field the
// object holds but nobody asked for is reported when the reader goes, so a
// misspelt name never passes silently as a default.
class ObjectReader {
public:
    // An empty `path` is the file's top level. `node` and `problems` must
    // outlive the reader.
    ObjectReader(const engine::Json& node, std::string path, FileProblems& problems);
    ~ObjectReader();
    ObjectReader(const ObjectReader&) = delete;
    ObjectReader& operator=(const ObjectReader&) = delete;

    // A number as the faults show it.
    static std::string Format(double number);

    const std::string& Path() const;
    std::string PathOf(std::string_view key) const;
    void Problem(std::string_view where, std::string_view what) { m_problems.Add(where, what); }
    bool Has(std::string_view key) const { return m_node.Contains(key); }
    // For an object whose fields cannot be judged (its type is unknown).
    void AcceptAllFields() { m_acceptAll = true; }

    // Each is true when the field was there and fit; a float is all the game
    // keeps, so a number beyond its range is a fault, not infinity.
    bool Number(std::string_view key, float& out, Limit limit = Limit::Any, Need need = Need::Optional);
    bool Vector(std::string_view key, engine::Vector3& out, Limit limit = Limit::Any,
                Need need = Need::Optional);
    void Integer(std::string_view key, int& out, int minimum, Need need);
    void Text(std::string_view key, std::string& out, Need need = Need::Optional);

    template <class T>
    bool Choice(std::string_view key, T& out, std::span<const Named<T>> names, std::string_view noun,
                Need need = Need::Optional) {
        const engine::Json* node = FieldOfKind(key, need, &engine::Json::IsString, "a string");
        if (!node) {
            return false;
        }
        std::string given = node->AsString();
        for (const Named<T>& named : names) {
            if (named.name == given) {
                out = named.value;
                return true;
            }
        }
        Problem(PathOf(key),
                "unknown " + std::string(noun) + " '" + given + "'; expected one of " + NamesOf(names));
        return false;
    }

    template <class Read>
    void Object(std::string_view key, Need need, Read read) {
        if (const engine::Json* node = FieldOfKind(key, need, &engine::Json::IsObject, "an object")) {
            ObjectReader child(*node, PathOf(key), m_problems);
            read(child);
        }
    }

    // `read` gets each element with its path.
    template <class Read>
    void EachElement(std::string_view key, Need need, std::size_t minimum, Read read) {
        const engine::Json* list = FieldOfKind(key, need, &engine::Json::IsArray, "a list");
        if (!list) {
            return;
        }
        if (list->size() < minimum) {
            Problem(PathOf(key), "needs at least " + std::to_string(minimum) + " entries, found " +
                                     std::to_string(list->size()));
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            read((*list)[i], PathOf(key) + "[" + std::to_string(i) + "]");
        }
    }

    template <class Read>
    void EachObject(std::string_view key, Need need, std::size_t minimum, Read read) {
        EachElement(key, need, minimum, [&](const engine::Json& element, const std::string& path) {
            ObjectReader reader(element, path, m_problems);
            read(reader);
        });
    }

    template <class T, class Read>
    void ObjectList(std::string_view key, std::vector<T>& out, Read read, Need need = Need::Optional,
                    std::size_t minimum = 0) {
        EachObject(key, need, minimum, [&](ObjectReader& reader) { read(reader, out.emplace_back()); });
    }

    void VectorList(std::string_view key, std::vector<engine::Vector3>& out, Need need, std::size_t minimum);

private:
    template <class T>
    static std::string NamesOf(std::span<const Named<T>> names) {
        std::string list;
        for (const Named<T>& named : names) {
            list += (list.empty() ? "" : ", ") + std::string(named.name);
        }
        return list;
    }

    // The field, or nullptr when it is absent (a fault if it is required).
    const engine::Json* Field(std::string_view key, Need need);
    const engine::Json* FieldOfKind(std::string_view key, Need need, bool (engine::Json::*isKind)() const,
                                    std::string_view kind);

    const engine::Json& m_node;
    std::string m_path;
    FileProblems& m_problems;
    std::vector<std::string> m_known;
    bool m_acceptAll = false;
};

}  // namespace content
