#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quill {

// The game's door to the stored settings: reads go to the store each time,
// writes are stored at once, and booleans are kept as the integers 1 and 0.
class Save {
public:
    static bool HasKey(std::string_view name);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key);
    static int GetInt(std::string_view name, int defaultValue = 0);
    static int64_t GetInt64(std::string_view name, int64_t defaultValue = 0);
    static void SetInt(std::string_view name, int value);
    static float GetFloat(std::string_view name, float defaultValue);
    static void SetFloat(std::string_view name, float value);
    // True only when the stored integer is 1; anything else, and a missing
    // key, is false.
    static bool GetBool(std::string_view name);
    // `defaultValue` for a missing key; otherwise true only for a stored 1.
    static bool GetBool(std::string_view name, bool defaultValue);
    // False (and nothing stored) when the store refused the write.
    static bool SetBool(std::string_view name, bool value);
    static void DeleteSaveData();
};

}  // namespace Quill
