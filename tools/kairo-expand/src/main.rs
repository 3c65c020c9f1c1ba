//! kairo-expand as cargo installs it: the C++ command, run with this
//! program's arguments. `kairo-expand --help` says what it does.

use std::ffi::{c_char, c_int, CString};
use std::process::exit;

unsafe extern "C" {
    fn kairo_expand_main(argc: c_int, argv: *const *mut c_char) -> c_int;
}

fn main() {
    // The command reads its arguments as UTF-8, which is what the encoded
    // bytes of valid Unicode are on every platform.
    let args: Vec<CString> = std::env::args_os()
        .map(|arg| CString::new(arg.into_encoded_bytes()).unwrap_or_else(|_| fail("an argument holds a NUL byte")))
        .collect();
    let mut pointers: Vec<*mut c_char> = args.iter().map(|arg| arg.as_ptr().cast_mut()).collect();
    pointers.push(std::ptr::null_mut());
    let count = c_int::try_from(args.len()).unwrap_or_else(|_| fail("too many arguments"));
    // SAFETY: `pointers` holds `count` pointers to NUL-terminated strings that outlive
    // the call, then a null pointer, as a C `main` receives them.
    let status = unsafe { kairo_expand_main(count, pointers.as_ptr()) };
    // `exit` runs the C++ side's exit handlers, which flush its streams.
    exit(status);
}

fn fail(message: &str) -> ! {
    eprintln!("kairo-expand: {message}");
    exit(2);
}
