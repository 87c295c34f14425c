#!/usr/bin/env python3
"""Whatever outlives a call lives in its engine: no function-local or class `static` that holds
state, no `thread_local` and no namespace-scope variable in engine/, game/ or sdk/ outside the few
below, each with its reason. Names the file and line of anything new.
Usage: no_process_state.py SOURCE_DIR"""
import re
import sys
from pathlib import Path

ROOT = Path(sys.argv[1])

# (file, name): why it may stay.
ALLOWED = {
    ("engine/core/Engine.cpp", "gCurrent"): "the current engine of the thread, set by Engine::Scope",
    ("engine/core/Engine.cpp", "gMade"): "the live engines of the thread",
    ("engine/core/Engine.cpp", "next"): "system slot numbers: one per type for the process, atomic",
    ("engine/core/Object.cpp", "gMaking"): "the handle table objects are being made in, set by TableScope",
    ("engine/core/Component.h", "table"): "what dynamic_cast answers for a type: the same for every engine",
    ("engine/core/Component.h", "used"): "its fill count",
    ("engine/ui/UIWalker.cpp", "known"): "the kind of a component type: the same for every engine",
    ("engine/render/MaterialPropertyBlock.cpp", "ids"): "interned property names, locked",
    ("engine/render/MaterialPropertyBlock.cpp", "mutex"): "its lock",
    ("game/battle/AnimParams.cpp", "t"): "interned parameter names, locked",
    ("engine/render/Mesh.cpp", "gNextMeshId"): "mesh ids unique in the process (atomic), so no renderer mistakes one engine's mesh for another's",
    ("game/framework/Singleton.h", "lock_"): "the per-type lock of the single instances",
    ("game/framework/velmora/Singleton.h", "lock_"): "the per-type lock of the single instances",
    ("game/merge/MergePointer.cpp", "gDefault"): "stateless: it reads the current engine's input and camera",
    ("engine/platform/Connectivity.cpp", "gOverride"): "the machine's connectivity as the command line sets it, atomic",
    ("engine/app/Application.cpp", "stopSignal"): "a signal reaches the process",
    ("engine/app/ProblemReport.cpp", "gCatching"): "the report a crash signal writes: a signal reaches the process",
    ("engine/app/ProblemReport.cpp", "gCrashed"): "a crash signal reaches the process; set once, read by the handler",
}
# What a thread uses while no engine runs on it.
DETACHED = "detached"

LOCAL_STATIC = re.compile(r"^\s+static\s+(?!constexpr\b|const\b|inline\s+constexpr\b|inline\s+const\b)[^(;=]*?\b(\w+)\s*(=|;|\{|\[)")
THREAD_LOCAL = re.compile(r"\bthread_local\b[^;=({]*?\b(\w+)\s*(=|;|\{|\(|\[)")
GLOBAL = re.compile(r"^(?:static\s+)?(?!constexpr|const\b|using|return|namespace|class|struct|enum|template|typedef|extern)"
                    r"[A-Za-z_][\w:<>, *&]*\s+(g[A-Z]\w*|stopSignal)\s*(=|;|\{)")

faults = []
for folder in ("engine", "game", "sdk"):
    for path in sorted((ROOT / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(ROOT).as_posix()
        for n, line in enumerate(path.read_text().splitlines(), 1):
            code = line.split("//")[0]
            for pattern in (LOCAL_STATIC, THREAD_LOCAL, GLOBAL):
                m = pattern.search(code)
                if not m:
                    continue
                name = m.group(1)
                if name == DETACHED or (rel, name) in ALLOWED:
                    continue
                faults.append(f"{rel}:{n}: '{name}' outlives its engine: {line.strip()}")
                break
for f in faults:
    print(f)
if faults:
    print(f"{len(faults)} process-wide values; move them into the engine (PerEngine, an EngineSystem)")
    sys.exit(1)
print("ok")
