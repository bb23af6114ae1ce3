#pragma once
// A runtime-data store by type, only while the store manager exists: the links read stores, they never
// make the manager.

#include <memory>

#include "model/runtime_data/runtime_data_manager.h"

namespace stockgame {

template <class T>
std::shared_ptr<T> ExistingStore() {
    using RuntimeDataSystem::RuntimeDataManager;
    if (!RuntimeDataManager::CheckHasInstance()) return nullptr;
    return RuntimeDataManager::Instance()->Get<T>();
}

}  // namespace stockgame
