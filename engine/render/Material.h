#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SmallPool.h"
#include "engine/math/Color.h"

namespace engine {

// Named int, float and colour properties plus a main colour and texture, read by the renderer.
// Every renderer holds its own instance, so changing one piece's hue changes only that piece.
class Material {
public:
    std::string shader = "lit";
    std::string mainTexture;
    Color color{1, 1, 1, 1};

    void setInt(const std::string& name, int value) { set(ints_, name, value); }
    void setFloat(const std::string& name, float value) { set(floats_, name, value); }
    void setColor(const std::string& name, const Color& value) { set(colors_, name, value); }
    int getInt(const std::string& name, int fallback = 0) const { return get(ints_, name, fallback); }
    float getFloat(const std::string& name, float fallback = 0) const { return get(floats_, name, fallback); }
    Color getColor(const std::string& name, Color fallback = {}) const { return get(colors_, name, fallback); }
    bool hasInt(const std::string& name) const { return find(ints_, name) != nullptr; }
    bool hasFloat(const std::string& name) const { return find(floats_, name) != nullptr; }
    bool hasColor(const std::string& name) const { return find(colors_, name) != nullptr; }

private:
    // A handful of properties per material: a flat list beats a hash map here.
    template <class T>
    using Table = std::vector<std::pair<std::string, T>, PoolAllocator<std::pair<std::string, T>>>;

    template <class T>
    static const T* find(const Table<T>& table, const std::string& name) {
        for (const auto& [key, value] : table)
            if (key == name) return &value;
        return nullptr;
    }
    template <class T>
    static void set(Table<T>& table, const std::string& name, const T& value) {
        for (auto& [key, existing] : table)
            if (key == name) {
                existing = value;
                return;
            }
        table.emplace_back(name, value);
    }
    template <class T>
    static T get(const Table<T>& table, const std::string& name, T fallback) {
        const T* found = find(table, name);
        return found ? *found : fallback;
    }

    Table<int> ints_;
    Table<float> floats_;
    Table<Color> colors_;
};

}  // namespace engine
