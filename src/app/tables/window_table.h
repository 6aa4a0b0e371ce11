#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tables/string_map.h"
#include "app/tables/table_parser.h"
#include "engine/base/geometry.h"

namespace ozu {

// Names of the windows the function pages show and hide unless their row says otherwise.
inline constexpr std::string_view FUNCTION_PAGE_SHOWN[] = {"main_top_right", "main_bottom_main"};
inline constexpr std::string_view FUNCTION_PAGE_HIDDEN[] = {"main_building_main", "main_top_left"};

// The window table: one row per window name; read once, answered per name.
class WindowTable {
public:
    using Names = std::vector<std::string>;

    explicit WindowTable(const TableParser& parser);

    bool hasWindow(std::string_view name) const;
    std::optional<std::string> className(std::string_view name) const;
    int windowType(std::string_view name) const;
    std::optional<std::string> resource(std::string_view name) const;
    std::optional<std::string> layoutType(std::string_view name) const;
    std::optional<engine::Vec2> offset(std::string_view name) const;
    std::optional<int> priority(std::string_view name) const;
    std::vector<int> openAnimations(std::string_view name) const;
    std::vector<int> closeAnimations(std::string_view name) const;
    std::optional<std::string> dependency(std::string_view name) const;
    std::optional<Names> childWindowNames(std::string_view name) const;
    bool showBackground(std::string_view name) const;
    std::optional<Names> exceptNames(std::string_view name) const;
    std::optional<Names> hideNames(std::string_view name) const;
    std::optional<Names> showNames(std::string_view name) const;
    std::optional<Names> sideBySideNames(std::string_view name) const;
    std::optional<int> hideBgEffect(std::string_view name) const;
    std::optional<int> hideTouch(std::string_view name) const;
    bool showFunction(std::string_view name) const;

    // Every window name, in row order.
    const Names& windowNames() const { return order_; }

private:
    struct Row {
        std::string className;
        std::string resource;
        std::optional<double> type;
        std::string layout;
        engine::Vec2 offset;
        std::optional<double> priority;
        std::string dependency;
        Names hide, show, except;
        std::optional<Names> sideBySide;
        std::vector<int> openAnimations, closeAnimations;
        std::optional<double> showBackground, hideBgEffect, hideTouch, showFunction;
    };

    const Row* row(std::string_view name) const;
    void read(const TableRow& row);

    StringMap<Row> rows_;
    StringMap<Names> children_;
    Names order_;
};

// The cell's "|"-separated names, empty parts kept.
std::vector<std::string> splitWindowNames(std::string_view cell);
// Every run of digits with the minus signs right before it, in order.
std::vector<int> parseAnimationCodes(std::string_view cell);
// A layout code as a number: 0 for a cell that holds none.
int layoutCode(const std::optional<std::string>& cell);

}  // namespace ozu
