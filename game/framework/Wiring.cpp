/*
 * Words the error lines for empty references and absent services, and passes each to LogErrorOnce
 * under a key built from the owner's instance id and the field or service name.
 */
#include "game/framework/Wiring.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/framework/LogOnce.h"
#include "game/framework/TypeName.h"

namespace Wiring {

void ReportUnset(const engine::Component& owner, const char* field) {
  // Through a reference, typeid yields the object's actual derived type, not Component.
  const std::string type = Velmora::QualifiedTypeName(typeid(owner));
  LogErrorOnce("unset." + std::to_string(owner.InstanceId()) + '.' + field,
            type + " on '" + owner.GetSceneObject().Name() + "': field '" + field +
                "' is not set; the operation does nothing");
}

void ReportMissingService(const engine::Component& owner, const char* what) {
  const std::string type = Velmora::QualifiedTypeName(typeid(owner));
  // The "service." prefix keeps this key apart from an unset field of the same name.
  LogErrorOnce("service." + std::to_string(owner.InstanceId()) + '.' + what,
               type + " on '" + owner.GetSceneObject().Name() + "': " + what +
                   " is not running; the operation does nothing");
}

}  // namespace Wiring
