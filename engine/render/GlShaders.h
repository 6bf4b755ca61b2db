#pragma once
// The GLSL bodies of the GL renderer (version lines are added by GlProgram).
namespace Engine {

struct GlShaders {
    static const char* const INSTANCE_MODEL;  // put before LIT_VERTEX, SHADOW_VERTEX and DEPTH_VERTEX
    static const char* const LIT_LIGHT;  // put before LIT_VERTEX and LIT_FRAGMENT
    static const char* const LIT_VERTEX;
    static const char* const LIT_FRAGMENT;
    static const char* const SHADOW_VERTEX;
    static const char* const SHADOW_FRAGMENT;
    static const char* const DEPTH_VERTEX;
    static const char* const DEPTH_FRAGMENT;
    static const char* const WORLD_VERTEX;
    static const char* const WORLD_FRAGMENT;
    static const char* const UI_VERTEX;
    static const char* const UI_FRAGMENT;
};

}  // namespace Engine
