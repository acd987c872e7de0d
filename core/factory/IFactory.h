#pragma once

#include "core/factory/IGestureEditorFactory.h"
#include "core/factory/IGestureListFactory.h"
#include "core/factory/IHeaderFactory.h"
#include "core/factory/IInspectorFactory.h"
#include "core/factory/IKeyboardFactory.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/IObserveFactory.h"
#include "core/factory/IRoomFactory.h"
#include "core/factory/ISceneFactory.h"
#include "core/factory/IStorageFactory.h"
#include "core/factory/ISynchronizerFactory.h"
#include "core/factory/ITrimFactory.h"
#include "core/factory/IValueFactory.h"
#include "core/factory/IWidgetPresenterFactory.h"

namespace tk::qel::core {

// The one abstract factory of the core: observable values, model services,
// scene builders, presenters and synchronizers. Every operation is const,
// only constructs (registers nothing, keeps nothing) and returns a uniquely
// owned product. Arguments passed as std::unique_ptr move into the product;
// arguments passed by reference are borrowed and must outlive it.
//
// Presenters register with their views and values in their constructors,
// push the current state once and unregister in their destructors. View
// adapters and clocks passed as std::unique_ptr move into the presenter;
// views passed by reference are borrowed.
//
// The interface is composed of one interface per concern, so that a consumer
// includes and depends on its own group only (a view that builds gesture-list
// presenters sees IGestureListFactory, not the whole list). Each group has its
// operations in a fixed slot order: a new one is inserted at its place in its
// group, never appended out of turn. No operation name occurs in two groups.
class IFactory : public IValueFactory,
                 public IModelFactory,
                 public IStorageFactory,
                 public ISceneFactory,
                 public IWidgetPresenterFactory,
                 public IHeaderFactory,
                 public IRoomFactory,
                 public IGestureListFactory,
                 public IGestureEditorFactory,
                 public IInspectorFactory,
                 public IKeyboardFactory,
                 public IObserveFactory,
                 public ITrimFactory,
                 public ISynchronizerFactory {
public:
    ~IFactory() override = default;
};

} // namespace tk::qel::core
