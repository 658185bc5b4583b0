#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zabblo {

// One named sound clip: the bytes of a WAV file.
struct TWaveCollectionItem {
    std::string Name;
    std::string Wave;
};

// A sound output that clips are played on. Playing never waits; a clip still
// playing is not cut off, another copy starts.
class TDXSound {
public:
    virtual ~TDXSound() = default;
    virtual void Play(const TWaveCollectionItem& clip) = 0;
};

// The named clips. They sound only while the list is attached to an output.
class TDXWaveList {
public:
    TDXSound* DXSound = nullptr;

    const TWaveCollectionItem& Add(std::string name, std::string wave) {
        items_.push_back(std::make_unique<TWaveCollectionItem>(
            TWaveCollectionItem{std::move(name), std::move(wave)}));
        return *items_.back();
    }

    // The clip of that name; a name that is not in the list raises an error.
    const TWaveCollectionItem& Find(std::string_view name) const {
        for (const auto& item : items_) {
            if (item->Name == name) {
                return *item;
            }
        }
        throw std::runtime_error("Sound '" + std::string(name) + "' not found");
    }

    void Play(std::string_view name) const {
        const TWaveCollectionItem& clip = Find(name);
        if (DXSound) {
            DXSound->Play(clip);
        }
    }

    int Count() const { return static_cast<int>(items_.size()); }
    const TWaveCollectionItem& Item(int index) const { return *items_.at(index); }

private:
    std::vector<std::unique_ptr<TWaveCollectionItem>> items_;
};

} // namespace zabblo
