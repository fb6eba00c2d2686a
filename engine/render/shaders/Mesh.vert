layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform int uWater;
uniform float uTime;
uniform vec3 uWave; // height, length, speed
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vCrest;
void main() {
    vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
    vec3 normal = normalize(uNormalMatrix * aNormal);
    vCrest = 0.0;
    if (uWater == 1) {
        // Three trains of waves across each other, in world space so that neighbouring
        // tiles meet; each is (direction, length and amplitude as parts of the whole).
        vec4 trains[3] = vec4[3](vec4(0.8, 0.6, 1.0, 0.5), vec4(-0.6, 0.8, 0.63, 0.3), vec4(0.2, -0.98, 0.37, 0.2));
        float h = 0.0;
        vec2 slope = vec2(0.0);
        for (int i = 0; i < 3; ++i) {
            float k = 6.2831853 / max(uWave.y * trains[i].z, 0.001);
            float phase = k * (dot(trains[i].xy, world.xz) - uWave.z * uTime);
            h += trains[i].w * sin(phase);
            slope += trains[i].w * k * cos(phase) * trains[i].xy;
        }
        world.y += uWave.x * h;
        slope *= uWave.x;
        normal = normalize(vec3(-slope.x, 1.0, -slope.y));
        vCrest = h;
    }
    vWorld = world;
    vNormal = normal;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
