/*
 * Completes an object's pointer streams when it is destroyed, and turns a button's click listeners
 * into a stream where each subscription adds a listener of its own and removes it on disposal.
 */
#include "engine/reactive/PointerStreams.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"

namespace Engine {

PointerStreams& PointerStreams::Of(GameObject& object) { return object.GetOrAddComponent<PointerStreams>(); }

void PointerStreams::OnDestroy() {
    for (const Subject<PointerEventData>* s : {&down, &up, &click, &enter, &exit, &beginDrag, &drag, &endDrag}) s->OnCompleted();
}

Observable<Unit> UiStreams::OnClickAsObservable(Button& button) {
    Ref<Button> ref(button);
    return Observable<Unit>([ref](const Observer<Unit>& o) {
               Button* b = ref.Get();
               if (!b) {
                   o.OnCompleted();
                   return Disposable();
               }
               const ListenerId id = b->OnClick().AddListener([o] { o.OnNext(Unit{}); });
               return Disposable([ref, id] {
                   // The button may be destroyed before the subscription is disposed, so it is
                   // looked up again through the Ref.
                   if (Button* live = ref.Get()) live->OnClick().RemoveListener(id);
               });
           })
        .TakeUntilDestroy(button);
}

}  // namespace Engine
