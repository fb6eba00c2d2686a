precision highp float;
precision highp int;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vCrest;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform int uWater;
uniform float uTime;
uniform vec4 uWaveColor;
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    if (uWater == 1) {
        base.rgb = mix(base.rgb, uWaveColor.rgb, uWaveColor.a * smoothstep(0.1, 0.9, vCrest));
        // Small ripples that only shade, too fine for the vertices to carry.
        vec2 q = vWorld.xz * 2.3;
        n = normalize(n + 0.08 * vec3(sin(q.x + 1.7 * uTime) + sin(q.y * 1.3 - uTime), 0.0,
                                      cos(q.y - 1.3 * uTime) + cos(q.x * 0.7 + uTime)));
    }
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        rgb = base.rgb * (uAmbient + uLightColor * diffuse);
        if (uWater == 1) {
            vec3 toEye = normalize(uCameraPosition - vWorld);
            vec3 halfway = normalize(toEye - uLightDirection);
            rgb += uLightColor * 0.6 * pow(max(dot(n, halfway), 0.0), 48.0);
        }
    }
    if (uFog == 1) {
        float d = distance(uCameraPosition, vWorld);
        float clear = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        rgb = mix(uFogColor, rgb, clear);
    }
    fragColor = vec4(rgb, base.a);
}
