#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace ozu::test {

// One getter of a reader and the column of its table it must answer from.
struct GetterColumn {
    enum class Form { NUMBER, FLAG, TEXT, TRANSLATED, NUMBERS };

    std::string column;
    Form form;
    std::function<std::optional<double>(int64_t)> number;
    std::function<std::string(int64_t)> text;
    std::function<std::vector<double>(int64_t)> numbers;
    bool zeroIsNone = false;              // a list cell "0" reads as no list
    std::optional<double> absentDefault;  // a column the shipped table does not carry
};

template <class F>
GetterColumn number(std::string column, F get) {
    return {std::move(column),
            GetterColumn::Form::NUMBER,
            [get](int64_t id) -> std::optional<double> {
                auto v = get(id);
                if constexpr (std::is_arithmetic_v<decltype(v)>)
                    return static_cast<double>(v);
                else
                    return v ? std::optional<double>(static_cast<double>(*v)) : std::nullopt;
            },
            {},
            {},
            false,
            std::nullopt};
}

template <class F>
GetterColumn flag(std::string column, F get) {
    return {std::move(column),
            GetterColumn::Form::FLAG,
            [get](int64_t id) -> std::optional<double> { return get(id) ? 1.0 : 0.0; },
            {},
            {},
            false,
            std::nullopt};
}

template <class F>
GetterColumn text(std::string column, F get) {
    return {std::move(column),
            GetterColumn::Form::TEXT,
            {},
            [get](int64_t id) -> std::string {
                if constexpr (std::is_pointer_v<decltype(get(id))>)
                    return get(id) ? *get(id) : std::string("<no row>");
                else
                    return std::string(get(id));
            },
            {},
            false,
            std::nullopt};
}

template <class F>
GetterColumn translated(std::string column, F get) {
    GetterColumn g = text(std::move(column), get);
    g.form = GetterColumn::Form::TRANSLATED;
    return g;
}

template <class F>
GetterColumn numbers(std::string column, F get) {
    return {std::move(column),
            GetterColumn::Form::NUMBERS,
            {},
            {},
            [get](int64_t id) -> std::vector<double> {
                if constexpr (std::is_pointer_v<decltype(get(id))>) {
                    const auto* list = get(id);
                    return list ? std::vector<double>(list->begin(), list->end()) : std::vector<double>{-1};
                } else {
                    const auto& list = get(id);
                    return std::vector<double>(list.begin(), list.end());
                }
            },
            false,
            std::nullopt};
}

template <class F>
GetterColumn numbersOrNone(std::string column, F get) {
    GetterColumn g = numbers(std::move(column), get);
    g.zeroIsNone = true;
    return g;
}

// A getter of a column the shipped table does not carry: it answers its default for every row.
template <class F>
GetterColumn absent(std::string column, double fallback, F get) {
    GetterColumn g = number(std::move(column), get);
    g.absentDefault = fallback;
    return g;
}

// Reads every row of the shipped table whose key is not repeated through each getter and compares
// the answer with the row's own cell, the column found by its name in the file. A number getter is
// compared only where the cell holds a number (elsewhere its default answers). A column missing
// from the file fails: its getter would only ever give its default.
void expectGettersReadTheirColumns(const std::string& table, const std::string& keyColumn,
                                   const std::vector<GetterColumn>& getters);

}  // namespace ozu::test
