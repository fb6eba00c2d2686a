#pragma once
// JSON for plain records (save data, server replies): a compact object with one member
// per listed field, in the order listed.
//
//     struct UserData {
//         int stage = 1;
//         std::string name;
//         std::vector<int> scores;
//         ENGINE_RECORD(stage, name, scores)
//     };
//     JsonRecord::ToJson(UserData{}) == R"({"stage":1,"name":"","scores":[]})"
//
// List the public fields in declaration order so the text matches the struct. Field
// types: int, float, bool, std::string, and std::vector of any of these (nested too).
// Reading never throws: damaged text or a wrong member type is a false return with an
// error text, and then the record is left as it was.
#include <nlohmann/json.hpp>

#include <array>
#include <climits>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Declares the record's fields once; place it in the struct's public part.
#define ENGINE_RECORD(...)                                                                                             \
    auto RecordFields() { return std::tie(__VA_ARGS__); }                                                              \
    auto RecordFields() const { return std::tie(__VA_ARGS__); }                                                        \
    static constexpr std::string_view RecordFieldList() { return #__VA_ARGS__; }

namespace engine {

template <class R>
concept JsonRecordType = requires(R& record, const R& constRecord) {
    record.RecordFields();
    constRecord.RecordFields();
    { R::RecordFieldList() } -> std::convertible_to<std::string_view>;
};

class JsonRecord {
public:
    using Json = nlohmann::ordered_json;

    template <JsonRecordType R> static Json ToJsonValue(const R& record) {
        Json object = Json::object();
        constexpr auto names = FieldNames<R>();
        std::size_t index = 0;
        std::apply([&](const auto&... field) { ((object[std::string(names[index++])] = ToValue(field)), ...); },
                   record.RecordFields());
        return object;
    }

    // Compact text; bytes that are not UTF-8 inside strings are written as U+FFFD.
    template <JsonRecordType R> static std::string ToJson(const R& record) {
        return ToJsonValue(record).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    // Members of the object that the record lists overwrite its fields; missing ones
    // leave the fields as they are and unknown ones are ignored. On failure returns
    // false, puts the reason in *error when given, and leaves record unchanged.
    template <JsonRecordType R> static bool FromJsonValue(const Json& value, R& record, std::string* error = nullptr) {
        if (!value.is_object()) return Report(error, std::string("expected a JSON object, got ") + value.type_name());
        R parsed = record;
        constexpr auto names = FieldNames<R>();
        std::size_t index = 0;
        std::string problem;
        const bool ok = std::apply(
            [&](auto&... field) { return (ReadMember(value, std::string(names[index++]), field, problem) && ...); },
            parsed.RecordFields());
        if (!ok) return Report(error, problem);
        record = std::move(parsed);
        return true;
    }

    template <JsonRecordType R> static bool FromJson(std::string_view text, R& record, std::string* error = nullptr) {
        const Json value = Json::parse(text.begin(), text.end(), nullptr, false);
        if (value.is_discarded()) return Report(error, "not valid JSON");
        return FromJsonValue(value, record, error);
    }

    // The double holding the shortest decimal that reads back as f, so 0.1f is
    // written as 0.1 rather than 0.10000000149011612. Non-finite values pass through
    // (and are written as null).
    static double ShortestDouble(float f) {
        if (!std::isfinite(f)) return f;
        char text[32];
        for (int digits = 6; digits < 9; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
            if (std::strtof(text, nullptr) == f) return std::strtod(text, nullptr);
        }
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
        return std::strtod(text, nullptr);
    }

private:
    template <class T> struct IsVector : std::false_type {};
    template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T> static constexpr bool AlwaysFalse = false;

    template <JsonRecordType R> static constexpr auto FieldNames() {
        using Fields = decltype(std::declval<const R&>().RecordFields());
        constexpr std::size_t count = std::tuple_size_v<Fields>;
        std::array<std::string_view, count> names{};
        std::string_view list = R::RecordFieldList();
        std::size_t found = 0;
        while (!list.empty() && found < count) {
            const std::size_t comma = list.find(',');
            std::string_view name = list.substr(0, comma);
            while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
            while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
            names[found++] = name;
            list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        }
        return names;
    }

    static bool Report(std::string* error, std::string text) {
        if (error != nullptr) *error = std::move(text);
        return false;
    }

    template <class T> static Json ToValue(const T& value) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::string>) {
            return Json(value);
        } else if constexpr (std::is_same_v<T, float>) {
            return Json(ShortestDouble(value));
        } else if constexpr (IsVector<T>::value) {
            Json array = Json::array();
            // Cast to the element type: vector<bool> hands out proxies, not bools.
            for (auto&& element : value) array.push_back(ToValue(static_cast<const typename T::value_type&>(element)));
            return array;
        } else {
            static_assert(AlwaysFalse<T>,
                          "record fields must be int, float, bool, std::string or std::vector of those");
        }
    }

    template <class T>
    static bool ReadMember(const Json& object, const std::string& name, T& field, std::string& problem) {
        const auto member = object.find(name);
        if (member == object.end()) return true;
        return ReadValue(*member, field, problem, "member '" + name + "'");
    }

    template <class T>
    static bool ReadValue(const Json& value, T& out, std::string& problem, const std::string& where) {
        const auto wrong = [&](const char* expected) {
            problem = where + ": expected " + expected + ", got " + value.type_name();
            return false;
        };
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) return wrong("a boolean");
            out = value.get_ref<const Json::boolean_t&>();
        } else if constexpr (std::is_same_v<T, int>) {
            if (value.is_number_unsigned()) {
                const auto number = value.get_ref<const Json::number_unsigned_t&>();
                if (number > static_cast<Json::number_unsigned_t>(INT_MAX)) return wrong("an int-sized integer");
                out = static_cast<int>(number);
            } else if (value.is_number_integer()) {
                const auto number = value.get_ref<const Json::number_integer_t&>();
                if (number < INT_MIN || number > INT_MAX) return wrong("an int-sized integer");
                out = static_cast<int>(number);
            } else {
                return wrong("an integer");
            }
        } else if constexpr (std::is_same_v<T, float>) {
            if (!value.is_number()) return wrong("a number");
            double number = 0.0;
            if (value.is_number_float())
                number = value.get_ref<const Json::number_float_t&>();
            else if (value.is_number_unsigned())
                number = static_cast<double>(value.get_ref<const Json::number_unsigned_t&>());
            else
                number = static_cast<double>(value.get_ref<const Json::number_integer_t&>());
            if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
                return wrong("a float-sized number");
            out = static_cast<float>(number);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) return wrong("a string");
            out = value.get_ref<const Json::string_t&>();
        } else if constexpr (IsVector<T>::value) {
            if (!value.is_array()) return wrong("an array");
            T items;
            items.reserve(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                typename T::value_type item{};
                if (!ReadValue(value[i], item, problem, where + "[" + std::to_string(i) + "]")) return false;
                items.push_back(std::move(item));
            }
            out = std::move(items);
        } else {
            static_assert(AlwaysFalse<T>,
                          "record fields must be int, float, bool, std::string or std::vector of those");
        }
        return true;
    }
};

} // namespace engine
