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
  match/GlobalGameManager.cpp
  match/GlobalGameManagerEnd.cpp
  penalty/GoalKeeperController.cpp
  penalty/PenaltyController.cpp
  pitch/BallManager.cpp
  pitch/SoccerFieldBgController.cpp
  pitch/mouseFollow.cpp
  pitch/playerColliderManager.cpp
  pitch/playerController.cpp
  scenes/Clips.cpp
  scenes/MatchScene.cpp
  scenes/PenaltyScene.cpp
  scenes/SampleScene.cpp
  scenes/SceneRegistry.cpp
  teams/FormationManager.cpp
  teams/OpponentAI.cpp
  teams/PlayerAI.cpp
  teams/TeamsManager.cpp
)

set(WINDOW_SOURCES
  app/WindowStub.cpp
)

set(TEST_SOURCES
  tests/platform/CoreTest.cpp
  tests/platform/PhysicsTest.cpp
  tests/platform/PrefsTest.cpp
  tests/platform/InputScriptTest.cpp
  tests/app/CommandLineTest.cpp
  tests/app/EndToEndTest.cpp
  tests/match/MatchSetUpAndClockTest.cpp
  tests/match/ShotAndGoalTest.cpp
  tests/penalty/GoalKeeperTest.cpp
  tests/penalty/PenaltyRoundsTest.cpp
  tests/pitch/FlickTest.cpp
  tests/teams/TablesTest.cpp
)
