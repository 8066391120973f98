#include "icon/icon_table.h"

#include <cstdlib>
#include <memory>

#include "handles/handle_table.h"

namespace win::icon {

namespace {

struct IconObject {
    std::vector<gdi::SurfaceRef> pictures;
};

handles::HandleTable<IconObject>& Icons() {
    static handles::HandleTable<IconObject> table(handles::HandleKind::Icon);
    return table;
}

}  // namespace

HICON CreateIconFromPictures(std::vector<gdi::SurfaceRef> pictures) {
    std::erase_if(pictures, [](const gdi::SurfaceRef& picture) { return !picture; });
    if (pictures.empty()) {
        return nullptr;
    }
    return handles::ToHandle<HICON>(
        Icons().Add(std::make_unique<IconObject>(IconObject{std::move(pictures)})));
}

gdi::SurfaceRef IconPicture(HICON icon, int size) {
    const IconObject* object = Icons().Find(handles::FromHandle(icon));
    if (object == nullptr) {
        return {};
    }
    const gdi::SurfaceRef* best = &object->pictures.front();
    for (const gdi::SurfaceRef& picture : object->pictures) {
        const int distance = std::abs(picture.Width() - size);
        const int bestDistance = std::abs(best->Width() - size);
        if (distance < bestDistance ||
            (distance == bestDistance && picture.Width() > best->Width())) {
            best = &picture;
        }
    }
    return *best;
}

std::vector<int> IconSizes(HICON icon) {
    std::vector<int> sizes;
    if (const IconObject* object = Icons().Find(handles::FromHandle(icon))) {
        for (const gdi::SurfaceRef& picture : object->pictures) {
            sizes.push_back(picture.Width());
        }
    }
    return sizes;
}

}  // namespace win::icon
