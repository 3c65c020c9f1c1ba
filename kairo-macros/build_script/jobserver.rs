//! Runs the compiles in parallel within cargo's job limit. Cargo hands a
//! build script a jobserver (GNU make's protocol): a pipe that holds one
//! byte per free job. The script already holds one job, so its first compile
//! runs on that; each further compile at the same time takes a byte first
//! and writes it back when it ends. Without a jobserver, `NUM_JOBS` compiles
//! run at once.

use std::fs::File;
#[cfg(unix)]
use std::fs::OpenOptions;
use std::io::{Read, Write};
use std::sync::{Arc, Condvar, Mutex};
use std::thread;

/// Where the jobserver is, from `CARGO_MAKEFLAGS`.
#[derive(Clone, Debug, PartialEq, Eq)]
pub enum Auth {
    /// A pipe inherited as two file descriptors: read, write.
    Fds(i32, i32),
    /// A named pipe.
    Fifo(String),
}

/// The jobserver that `makeflags` names: the last `--jobserver-auth=`
/// (or the older `--jobserver-fds=`), as make reads it.
pub fn auth(makeflags: &str) -> Option<Auth> {
    let value = makeflags
        .split_whitespace()
        .filter_map(|word| word.strip_prefix("--jobserver-auth=").or_else(|| word.strip_prefix("--jobserver-fds=")))
        .next_back()?;
    if let Some(path) = value.strip_prefix("fifo:") {
        return Some(Auth::Fifo(path.to_string()));
    }
    let (read, write) = value.split_once(',')?;
    Some(Auth::Fds(read.parse().ok()?, write.parse().ok()?))
}

/// An open jobserver: files of our own on its pipe, opened anew rather
/// than taken over, so that nothing here uses or closes a descriptor that
/// another part of the process owns.
pub struct Jobserver {
    read: File,
    write: File,
}

/// The byte that stands for a job. Make and cargo do not read meaning into
/// it, and one is written back for each one taken.
const TOKEN: u8 = b'+';

impl Jobserver {
    /// The jobserver `auth` names, when it can be opened as a pipe; `None`
    /// leaves the compiles to `NUM_JOBS` (as on Windows, whose jobserver is
    /// a semaphore).
    ///
    /// An inherited descriptor is opened through `/dev/fd`, which gives a
    /// new descriptor on the same pipe, or none when the number is not
    /// open: a make above cargo may not have passed the pipe on, and the
    /// number may then be closed or anything else.
    #[cfg(unix)]
    pub fn open(auth: &Auth) -> Option<Jobserver> {
        let (read, write) = match auth {
            Auth::Fds(read, write) => (
                open_pipe(&format!("/dev/fd/{read}"), OpenOptions::new().read(true))?,
                open_pipe(&format!("/dev/fd/{write}"), OpenOptions::new().write(true))?,
            ),
            Auth::Fifo(path) => {
                let file = open_pipe(path, OpenOptions::new().read(true).write(true))?;
                (file.try_clone().ok()?, file)
            }
        };
        Some(Jobserver { read, write })
    }

    #[cfg(not(unix))]
    pub fn open(_: &Auth) -> Option<Jobserver> {
        None
    }

    /// Waits for a job and takes it.
    fn acquire(&self) -> bool {
        let mut byte = [0u8];
        (&self.read).read_exact(&mut byte).is_ok()
    }

    fn release(&self) {
        // Nothing can be done about a failed write: the job is lost to the
        // build, which goes on with one fewer.
        let _ = (&self.write).write_all(&[TOKEN]);
    }
}

/// The pipe at `path`, opened with `options`; nothing else is opened,
/// since opening a device can act on it. Opening a pipe's read end alone
/// waits for a writer, which the jobserver's own write end is.
#[cfg(unix)]
fn open_pipe(path: &str, options: &OpenOptions) -> Option<File> {
    use std::os::unix::fs::FileTypeExt;
    let pipe = std::fs::metadata(path).is_ok_and(|m| m.file_type().is_fifo());
    pipe.then(|| options.open(path).ok()).flatten()
}

/// Runs `work` on each task, at most `limit` at once, and returns the
/// results in the tasks' order. With a jobserver, every compile past the
/// first also holds one of its jobs.
///
/// The jobserver's reader may still wait in a read when this returns: a
/// read cannot be called off, and waking it with a byte of our own would
/// let another process of the build take that byte instead. It is left to
/// end with the process, which takes nothing from the pipe; a job it reads
/// meanwhile goes straight back.
pub fn run_all<T: Send, R: Send>(
    tasks: Vec<T>,
    limit: usize,
    jobserver: Option<&'static Jobserver>,
    work: impl Fn(T) -> R + Sync,
) -> Vec<R> {
    let limit = limit.max(1);
    let slots = Arc::new(Slots::new(if jobserver.is_some() { 1 } else { limit }, limit));
    if let Some(jobserver) = jobserver {
        let slots = Arc::clone(&slots);
        thread::spawn(move || slots.acquire_while_wanted(jobserver));
    }
    thread::scope(|scope| {
        let mut running = Vec::new();
        for task in tasks {
            let slot = slots.take(jobserver.is_some());
            let (slots, work) = (&*slots, &work);
            running.push(scope.spawn(move || {
                let _slot = Held { slots, slot, jobserver };
                work(task)
            }));
        }
        if let Some(jobserver) = jobserver {
            slots.stop_acquiring(jobserver);
        }
        let mut results = Vec::new();
        for handle in running {
            results.push(handle.join().expect("a compile panicked"));
        }
        results
    })
}

/// What lets a compile run: one of the free slots (the job the script holds,
/// or one of `NUM_JOBS` without a jobserver), or a job taken from the
/// jobserver.
#[derive(Clone, Copy)]
enum Slot {
    Free,
    Job,
}

struct State {
    free: usize,
    /// Jobs taken from the jobserver and not in use.
    jobs: usize,
    running: usize,
    /// A compile waits for a job.
    wanted: bool,
    /// No more jobs are needed; set once every task has started.
    done: bool,
    /// The jobserver failed: no more jobs come from it.
    broken: bool,
}

struct Slots {
    state: Mutex<State>,
    changed: Condvar,
    limit: usize,
}

impl Slots {
    fn new(free: usize, limit: usize) -> Slots {
        let state = State { free, jobs: 0, running: 0, wanted: false, done: false, broken: false };
        Slots { state: Mutex::new(state), changed: Condvar::new(), limit }
    }

    fn lock(&self) -> std::sync::MutexGuard<'_, State> {
        self.state.lock().unwrap_or_else(std::sync::PoisonError::into_inner)
    }

    /// Waits until a compile may start, and claims what it runs on.
    fn take(&self, jobserver: bool) -> Slot {
        let mut state = self.lock();
        loop {
            if state.running < self.limit {
                if state.free > 0 {
                    state.free -= 1;
                    state.running += 1;
                    return Slot::Free;
                }
                if state.jobs > 0 {
                    state.jobs -= 1;
                    state.running += 1;
                    return Slot::Job;
                }
                if jobserver && !state.broken && !state.wanted {
                    state.wanted = true;
                    self.changed.notify_all();
                }
            }
            state = self.changed.wait(state).unwrap_or_else(std::sync::PoisonError::into_inner);
        }
    }

    fn give_back(&self, slot: Slot, jobserver: Option<&Jobserver>) {
        let mut state = self.lock();
        state.running -= 1;
        match (slot, jobserver) {
            (Slot::Job, Some(jobserver)) if state.done => jobserver.release(),
            (Slot::Job, _) => state.jobs += 1,
            (Slot::Free, _) => state.free += 1,
        }
        self.changed.notify_all();
    }

    /// The reader: takes one job from the jobserver each time a compile
    /// waits for one, and blocks in the read meanwhile, so that a compile
    /// starts as soon as a job is free anywhere in the build.
    fn acquire_while_wanted(&self, jobserver: &Jobserver) {
        let mut state = self.lock();
        loop {
            while !state.done && !state.wanted {
                state = self.changed.wait(state).unwrap_or_else(std::sync::PoisonError::into_inner);
            }
            if state.done {
                return;
            }
            state.wanted = false;
            drop(state);
            let taken = jobserver.acquire();
            state = self.lock();
            if state.done {
                // Every task started without it.
                if taken {
                    jobserver.release();
                }
                return;
            }
            if taken {
                state.jobs += 1;
            } else {
                state.broken = true;
            }
            self.changed.notify_all();
        }
    }

    /// Called once every task has started: gives back the jobs not in use,
    /// and tells the reader that no more are wanted.
    fn stop_acquiring(&self, jobserver: &Jobserver) {
        let mut state = self.lock();
        state.done = true;
        for _ in 0..std::mem::take(&mut state.jobs) {
            jobserver.release();
        }
        self.changed.notify_all();
    }
}

/// A claimed slot, given back when the compile ends, whether it succeeds,
/// fails or panics.
struct Held<'a> {
    slots: &'a Slots,
    slot: Slot,
    jobserver: Option<&'a Jobserver>,
}

impl Drop for Held<'_> {
    fn drop(&mut self) {
        self.slots.give_back(self.slot, self.jobserver);
    }
}
