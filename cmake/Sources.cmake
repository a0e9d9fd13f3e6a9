# Every source file of the build, listed explicitly.

set(PLATFORM_SOURCES
  platform/audio/Audio.cpp
  platform/core/Engine.cpp
  platform/core/GameObject.cpp
  platform/core/Log.cpp
  platform/core/Random.cpp
  platform/core/Routine.cpp
  platform/core/Scene.cpp
  platform/core/SceneManager.cpp
  platform/core/Time.cpp
  platform/core/Transform.cpp
  platform/input/Input.cpp
  platform/input/Script.cpp
  platform/physics/Collider.cpp
  platform/physics/PhysicsWorld.cpp
  platform/physics/Rigidbody.cpp
  platform/render/Camera.cpp
  platform/render/Renderers.cpp
  platform/render/Screen.cpp
  platform/services/Services.cpp
  platform/store/Prefs.cpp
)

set(CONTENT_SOURCES
  content/ContentStub.cpp
)

set(GAME_SOURCES
  scenes/RenderShowcaseScene.cpp
  scenes/SampleScene.cpp
  scenes/SceneRegistry.cpp
  ui/PulseAnimation.cpp
  ui/TapHandler.cpp
)

set(WINDOW_SOURCES
  platform/audio/AudioMixer.cpp
  platform/audio/SdlAudio.cpp
  platform/input/SdlInput.cpp
  platform/render/ContentBridge.cpp
  platform/render/GlRenderer.cpp
  platform/render/GlShader.cpp
  platform/render/GpuCache.cpp
  platform/render/Screenshot.cpp
  platform/render/TextRenderer.cpp
  platform/render/TrailPath.cpp
  platform/render/WindowBackend.cpp
)

set(TEST_SOURCES
  tests/platform/AudioMixerTest.cpp
  tests/platform/CameraTest.cpp
  tests/platform/CoreTest.cpp
  tests/platform/PhysicsTest.cpp
  tests/platform/PrefsTest.cpp
  tests/platform/RenderPartsTest.cpp
  tests/platform/SdlInputTest.cpp
  tests/ui/TapHandlerTest.cpp
  tests/platform/InputScriptTest.cpp
  tests/app/CommandLineTest.cpp
  tests/app/EndToEndTest.cpp
  tests/app/WindowEndToEndTest.cpp
)
