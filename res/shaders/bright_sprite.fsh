varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

// The picture brightened by a fifth of full white, alpha kept.
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(min(c.rgb + vec3(0.2) * c.a, vec3(1.0)), c.a);
}
